// The command line of the real program: -h/--help, -V/--version and what it does with any other
// argument, and -s, which leaves the sound card closed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "bediening.h"
#include "speelhulp.h"
#include "tmux.h"

namespace {

using e2e::Opties;
using e2e::Tmux;
using namespace std::chrono_literals;

TEST(Opties, HulpVersieEnOnbekendeArgumenten) {
  struct Geval {
    const char* argumenten;
    int status;
    const char* uit;   // a pattern for all of stdout
    const char* fout;  // and for the line on stderr before the hint to --help
  };
  const char* const hulp =
      "Gebruik: landwijzer \\[-s\\|--stil\\] \\[-t\\|--tijd=1\\|2\\|3\\]\n[^]*LANDWIJ\\.HS[^]*\n"
      "Meld fouten op <https://[^>]+/issues>\\.\n";
  const char* const versie =
      "landwijzer [0-9]+\\.[0-9]+\\.[0-9]+\n"
      "Copyright \\(C\\) 2026 the LANDWIJZER developers\n"
      "Licentie: MIT <https://opensource\\.org/licenses/MIT>\n"
      "Dit is vrije software: u mag haar veranderen en verder verspreiden\\.\n"
      "Er is GEEN GARANTIE, voor zover de wet dat toestaat\\.\n";
  const char* const probeer = "\nProbeer 'landwijzer --help'\\.\n";
  const Geval gevallen[] = {
      {"-h", 0, hulp, ""},
      {"--help", 0, hulp, ""},
      {"-s --help", 0, hulp, ""},
      {"-V", 0, versie, ""},
      {"--version", 0, versie, ""},
      {"--onzin", 2, "", "landwijzer: onbekende optie '--onzin'"},
      {"-x", 2, "", "landwijzer: onbekende optie '-x'"},
      {"--stil=ja", 2, "", "landwijzer: bij optie '--stil' hoort geen waarde"},
      {"--help extra", 2, "", "landwijzer: onverwacht argument 'extra'"},
      {"--tijd=4", 2, "", "landwijzer: bij optie '--tijd' hoort 1, 2 of 3, niet '4'"},
  };
  for (const Geval& geval : gevallen) {
    // Without a terminal: none of these needs one.
    const e2e::Uitvoer uitvoer =
        e2e::Draai(std::string("'") + LANDWIJZER_BINARY + "' " + geval.argumenten);
    EXPECT_EQ(uitvoer.status, geval.status) << geval.argumenten;
    EXPECT_TRUE(std::regex_match(uitvoer.uit, std::regex(geval.uit)))
        << geval.argumenten << ": " << uitvoer.uit;
    const std::string fout = geval.status == 0 ? "" : std::string(geval.fout) + probeer;
    EXPECT_TRUE(std::regex_match(uitvoer.fout, std::regex(fout)))
        << geval.argumenten << ": " << uitvoer.fout;
  }
}

TEST(Opties, StilOpentGeenGeluidskaart) {
#if !LANDWIJZER_ALSA
  GTEST_SKIP() << "built without ALSA: the game never opens a sound card";
#endif
  std::string sjabloon = std::filesystem::temp_directory_path() / "landwijzer-stil-XXXXXX";
  ASSERT_NE(mkdtemp(sjabloon.data()), nullptr);
  const std::filesystem::path map = sjabloon;
  // A default device that records to a file, which it makes when it is opened.
  const std::filesystem::path opname = map / "opname.wav";
  std::ofstream(map / "asound.conf") << "pcm.!default {\n  type file\n  slave.pcm { type null }\n"
                                        "  file \""
                                     << opname.string() << "\"\n  format \"wav\"\n}\n";
  for (const bool stil : {false, true}) {
    std::filesystem::remove(opname);
    Opties opties = Opties().Omgeving("ALSA_CONFIG_PATH=" + (map / "asound.conf").string());
    if (stil) opties.Omleiding("-s");
    Tmux tmux(opties);
    ASSERT_TRUE(tmux.WachtOp("ZOR Software")) << tmux.Tekst();
    tmux.Toetsen({"x"});  // the wrong-key tone
    std::this_thread::sleep_for(300ms);
    tmux.Toetsen({"Escape"});
    ASSERT_EQ(tmux.Afsluitstatus(), 0) << tmux.Tekst();
    EXPECT_EQ(std::filesystem::exists(opname), !stil) << (stil ? "--stil" : "with sound");
  }
  std::filesystem::remove_all(map);
}

}  // namespace
