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

struct Verloop {
  int vragen = 0;
  std::string hoogsteScoreRegel;  // row 4 of the play screen at the first question
};

// Plays one game of one player from the title screen: the first `goed` questions answered right,
// every later one wrong. Returns when the high-score table asks a name or shows its closing wait.
Verloop SpeelEenSpel(Tmux& tmux, int goed) {
  Verloop verloop;
  const auto einde = std::chrono::steady_clock::now() + 120s;
  auto vorigeToets = std::chrono::steady_clock::now() - 10s;
  bool antwoordGegeven = false;
  // A screen that empties the keyboard buffer may have thrown a key away: press it again after
  // a while if the screen is still there.
  const auto druk = [&](const std::string& toets) {
    if (std::chrono::steady_clock::now() - vorigeToets < 1500ms) return;
    tmux.Toetsen({toets});
    vorigeToets = std::chrono::steady_clock::now();
  };
  while (std::chrono::steady_clock::now() < einde) {
    const std::vector<std::string> scherm = tmux.Scherm();
    const bool cursor = tmux.CursorZichtbaar();
    if (OpRij(scherm, 25, "Druk op de spatiebalk")) return verloop;
    if (OpRij(scherm, 25, "Voer uw naam in") && cursor) return verloop;
    if (OpRij(scherm, 14, "Kies de provincie:") && cursor) {
      if (!antwoordGegeven) {
        const std::string plaats = e2e::GevraagdePlaats(tmux);
        const char juist = e2e::JuisteLetter(plaats);
        EXPECT_NE(juist, 0) << "place \"" << plaats << "\"\n" << tmux.Tekst();
        if (juist == 0) return verloop;
        if (verloop.vragen == 0) verloop.hoogsteScoreRegel = scherm[3];
        const char antwoord = verloop.vragen < goed ? juist : (juist == 'A' ? 'B' : 'A');
        tmux.Toetsen({std::string(1, antwoord)});
        ++verloop.vragen;
        antwoordGegeven = true;
      }
    } else {
      antwoordGegeven = false;
      if (OpRij(scherm, 21, "ZOR Software")) druk("Space");
      if (OpRij(scherm, 16, "Wilt U instrukties? (J/N)")) druk("n");
      if (OpRij(scherm, 24, "Kies het aantal spelers")) druk("1");
      if (OpRij(scherm, 24, "Druk op de spatiebalk") && OpRij(scherm, 14, "SPELER")) druk("Space");
    }
    std::this_thread::sleep_for(30ms);
  }
  ADD_FAILURE() << "the game did not reach the high-score table\n" << tmux.Tekst();
  return verloop;
}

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
  const Verloop spel = SpeelEenSpel(eerste, 1);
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
  const Verloop tweedeSpel = SpeelEenSpel(tweede, 0);
  EXPECT_NE(tweedeSpel.hoogsteScoreRegel.find("HOOGSTE SCORE :     10"), std::string::npos)
      << tweedeSpel.hoogsteScoreRegel;
  ASSERT_TRUE(tweede.WachtOp("Druk op de spatiebalk")) << tweede.Tekst();
  EXPECT_TRUE(OpRij(tweede.Scherm(), 12, " 1.  Jürgen                   10")) << tweede.Tekst();
  EXPECT_EQ(tweede.Tekst().find("Voer uw naam in"), std::string::npos);
  EXPECT_EQ(LeesBytes(bestand), verwacht);
  NaarHuis(tweede);
}

}  // namespace
