// The high scores in the real game: a game that scores, the name typed in the terminal with an
// accented letter and a cursor key, LANDWIJ.HS byte for byte, and the next run that reads it.
#include <gtest/gtest.h>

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

}  // namespace
