// The high scores in the real game: a game that scores, the name typed in the terminal with an
// accented letter and a cursor key, LANDWIJ.HS byte for byte, and the next run that reads it;
// two games at once on a slow file system without locks; a table on a read-only mount.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "speelhulp.h"
#include "tmux.h"

namespace {

using e2e::OpRij;
using e2e::Opties;
using e2e::Tmux;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

std::string LeesBytes(const fs::path& pad) {
  std::ifstream in(pad, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A run of the game in the directory `map`, by a script in `waar`.
Opties InMap(const fs::path& waar, const fs::path& map) {
  const fs::path start = waar / "start.sh";
  std::ofstream(start) << "#!/bin/sh\ncd '" << map.string() << "' && exec '" << LANDWIJZER_BINARY
                       << "' --stil\n";
  fs::permissions(start, fs::perms::owner_all, fs::perm_options::add);
  Opties opties;
  opties.programma = start.string();
  return opties;
}

// Space ends the closing wait; Esc on the title screen ends the program.
void NaarHuis(Tmux& tmux) {
  tmux.Toetsen({"Space"});
  ASSERT_TRUE(tmux.WachtOp("ZOR Software")) << tmux.Tekst();
  tmux.Toetsen({"Escape"});
  EXPECT_EQ(tmux.Afsluitstatus(), 0) << tmux.Tekst();
}

TEST(HoogsteScores, EenNaamMetAccentKomtInHetBestandEnBijDeVolgendeStart) {
  Tmux eerste;
  const e2e::Verloop spel = e2e::SpeelEenSpel(eerste, 1);
  ASSERT_GE(spel.vragen, 4);
  EXPECT_NE(spel.hoogsteScoreRegel.find("HOOGSTE SCORE :      0"), std::string::npos)
      << spel.hoogsteScoreRegel;
  ASSERT_TRUE(eerste.WachtOp("Voer uw naam in")) << eerste.Tekst();
  EXPECT_EQ(eerste.Formaat("#{cursor_y},#{cursor_x}"), "11,29");

  // "Jxrgen", back to the x with Home and Right, and ü over it.
  eerste.Typ("Jxrgen");
  eerste.Toetsen({"Home", "Right"});
  eerste.Typ("ü");
  eerste.Toetsen({"Enter"});
  ASSERT_TRUE(eerste.WachtOp("Druk op de spatiebalk")) << eerste.Tekst();
  EXPECT_TRUE(OpRij(eerste.Scherm(), 12, " 1.  Jürgen                   10")) << eerste.Tekst();

  // The file is written before the closing wait: the name in CP437 filled with blanks, the score
  // little-endian, the rows never played 15 NUL bytes and 0.
  std::string verwacht = std::string("J\x81rgen         \x0a\x00\x00\x00", 19);
  for (int n = 2; n <= 10; ++n) verwacht += std::string(19, '\0');
  const fs::path bestand = eerste.Map() / "LANDWIJ.HS";
  EXPECT_EQ(LeesBytes(bestand), verwacht);
  NaarHuis(eerste);

  // The next run in the same directory reads the file back.
  const fs::path start = eerste.Map() / "opnieuw.sh";
  std::ofstream(start) << "#!/bin/sh\ncd '" << eerste.Map().string() << "' && exec '"
                       << LANDWIJZER_BINARY << "'\n";
  fs::permissions(start, fs::perms::owner_all, fs::perm_options::add);
  Opties opties;
  opties.programma = start.string();
  Tmux tweede(opties);
  const e2e::Verloop tweedeSpel = e2e::SpeelEenSpel(tweede, 0);
  EXPECT_NE(tweedeSpel.hoogsteScoreRegel.find("HOOGSTE SCORE :     10"), std::string::npos)
      << tweedeSpel.hoogsteScoreRegel;
  ASSERT_TRUE(tweede.WachtOp("Druk op de spatiebalk")) << tweede.Tekst();
  EXPECT_TRUE(OpRij(tweede.Scherm(), 12, " 1.  Jürgen                   10")) << tweede.Tekst();
  EXPECT_EQ(tweede.Tekst().find("Voer uw naam in"), std::string::npos);
  EXPECT_EQ(LeesBytes(bestand), verwacht);
  NaarHuis(tweede);
}

// Two games on one LANDWIJ.HS where the file system has no lock and each read of the file takes
// up to 25 ms, as on a slow network mount: both read the empty table, both names are typed at
// once, and both rows are in the file, without a word of a fault.
TEST(HoogsteScores, TweeSpellenTegelijkOpEenTraagBestandZonderSlotHoudenBeideRijen) {
  Tmux eerste(
      Opties().Omgeving(std::string("LD_PRELOAD=") + ZONDER_SLOT).Omgeving("ZONDER_SLOT_MS=25"));
  Opties opties = InMap(eerste.Map(), eerste.Map());
  opties.omgeving = {std::string("LD_PRELOAD=") + ZONDER_SLOT, "ZONDER_SLOT_MS=25"};
  Tmux tweede(opties);
  e2e::SpeelEenSpel(eerste, 1);
  e2e::SpeelEenSpel(tweede, 1);
  ASSERT_TRUE(eerste.WachtOp("Voer uw naam in")) << eerste.Tekst();
  ASSERT_TRUE(tweede.WachtOp("Voer uw naam in")) << tweede.Tekst();
  eerste.Typ("Een");
  tweede.Typ("Twee");
  eerste.Toetsen({"Enter"});
  tweede.Toetsen({"Enter"});
  ASSERT_TRUE(eerste.WachtOp("Druk op de spatiebalk")) << eerste.Tekst();
  ASSERT_TRUE(tweede.WachtOp("Druk op de spatiebalk")) << tweede.Tekst();
  for (Tmux* spel : {&eerste, &tweede}) {
    EXPECT_EQ(spel->Tekst().find("HIGH-SCORES KUNNEN NIET BEHANDELD WORDEN"), std::string::npos)
        << spel->Tekst();
  }
  const std::string bestand = LeesBytes(eerste.Map() / "LANDWIJ.HS");
  const std::string een = std::string("Een            \x0a\x00\x00\x00", 19);
  const std::string twee = std::string("Twee           \x0a\x00\x00\x00", 19);
  EXPECT_TRUE(bestand.substr(0, 38) == een + twee || bestand.substr(0, 38) == twee + een)
      << "the two rows on top, in either order";
  EXPECT_FALSE(fs::exists(eerste.Map() / "LANDWIJ.HS.lock")) << "the lock file is given up";
  NaarHuis(eerste);
  NaarHuis(tweede);
}

// A table on a read-only mount is shown after the game as it can be read, and the new row is told
// as not kept, with the disk-error alert, before the closing wait.
TEST(HoogsteScores, EenTabelOpAlleenLezenMediaWordtGetoondEnDeNieuweRijGemeld) {
  if (geteuid() != 0) GTEST_SKIP() << "a read-only bind mount needs root";
  Tmux hulp;  // only for a directory of the tests' own
  const fs::path map = hulp.Map() / "alleen-lezen";
  fs::create_directory(map);
  std::string tabel = std::string("Juf            \x64\x00\x00\x00", 19);
  for (int n = 2; n <= 10; ++n) tabel += std::string(19, '\0');
  std::ofstream(map / "LANDWIJ.HS", std::ios::binary) << tabel;
  ASSERT_EQ(mount(map.c_str(), map.c_str(), nullptr, MS_BIND, nullptr), 0);
  ASSERT_EQ(mount(nullptr, map.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr), 0);
  {
    Tmux spel(InMap(hulp.Map(), map));
    e2e::SpeelEenSpel(spel, 1);
    ASSERT_TRUE(spel.WachtOp("Voer uw naam in")) << spel.Tekst();
    EXPECT_TRUE(OpRij(spel.Scherm(), 12, " 1.  Juf                     100")) << spel.Tekst();
    spel.Typ("Kim");
    spel.Toetsen({"Enter"});
    ASSERT_TRUE(spel.WachtOp("HIGH-SCORES KUNNEN NIET BEHANDELD WORDEN")) << spel.Tekst();
    spel.Toetsen({"m"});
    ASSERT_TRUE(spel.WachtOp("Druk op de spatiebalk")) << spel.Tekst();
    EXPECT_TRUE(OpRij(spel.Scherm(), 13, " 2.  Kim                      10")) << spel.Tekst();
    NaarHuis(spel);
  }
  umount2(map.c_str(), MNT_DETACH);
  EXPECT_EQ(LeesBytes(map / "LANDWIJ.HS"), tabel);
}

}  // namespace
