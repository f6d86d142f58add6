// Whole games in the real game in a real terminal: from the title screen to the questions, the
// feedback, the end of a game and back to the title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "speelhulp.h"
#include "tmux.h"

namespace {

using e2e::OpRij;
using e2e::Tmux;
using namespace std::chrono_literals;

using Scherm = std::vector<std::string>;

const std::string kPrompt = "Kies de provincie:";

// The title screen's key loop runs once its maker's line scrolls on row 21 (the play screen
// carries the maker's name on row 1).
bool IsTitel(const Scherm& scherm) {
  return OpRij(scherm, 21, "ZOR Software");
}

bool IsVraag(Tmux& tmux) {
  return OpRij(tmux.Scherm(), 14, kPrompt) && tmux.CursorZichtbaar();
}

// From the title screen through the instructions question and the player count to the first
// announcement of a one-player game.
void NaarHetSpel(Tmux& tmux) {
  ASSERT_TRUE(e2e::WachtTot(tmux, IsTitel)) << tmux.Tekst();
  ASSERT_TRUE(e2e::DrukTot(tmux, "Space", "Wilt U instrukties? (J/N)")) << tmux.Tekst();
  ASSERT_TRUE(e2e::DrukTot(tmux, "n", "Kies het aantal spelers")) << tmux.Tekst();
  ASSERT_TRUE(e2e::DrukTot(tmux, "1", "SPELER  1")) << tmux.Tekst();
}

// From an announcement to the question on the play screen, waiting for the answer letter.
void NaarDeVraag(Tmux& tmux) {
  ASSERT_TRUE(e2e::DrukTot(tmux, "Space", kPrompt)) << tmux.Tekst();
  ASSERT_TRUE(e2e::WachtTot(tmux, [&](const Scherm&) { return IsVraag(tmux); })) << tmux.Tekst();
}

// Answers the question on the screen; gives the letter pressed.
char Beantwoord(Tmux& tmux, bool goed) {
  const std::string plaats = e2e::GevraagdePlaats(tmux);
  const char juist = e2e::JuisteLetter(plaats);
  EXPECT_NE(juist, 0) << "place \"" << plaats << "\"\n" << tmux.Tekst();
  const char letter = goed ? juist : (juist == 'A' ? 'B' : 'A');
  tmux.Toetsen({std::string(1, static_cast<char>(letter - 'A' + 'a'))});
  return letter;
}

// Through the high-score table, where a game that ran to its end leads, back to the title.
void NaarDeTitel(Tmux& tmux) {
  const bool titel = e2e::WachtTot(tmux, [&](const Scherm& scherm) {
    if (OpRij(scherm, 25, "Voer uw naam in") && tmux.CursorZichtbaar()) tmux.Toetsen({"Enter"});
    if (OpRij(scherm, 25, "Druk op de spatiebalk")) tmux.Toetsen({"Space"});
    return IsTitel(scherm);
  });
  ASSERT_TRUE(titel) << tmux.Tekst();
}

}  // namespace

TEST(Spel, EenSpelerDrieFouteAntwoordenAfgelopenEnTerugNaarDeTitel) {
  Tmux tmux;
  NaarHetSpel(tmux);
  for (int fout = 0; fout < 3; ++fout) {
    SCOPED_TRACE(fout);
    NaarDeVraag(tmux);
    const Scherm vraag = tmux.Scherm();
    EXPECT_EQ(vraag[0].substr(0, 11), " LANDWIJZER");
    EXPECT_EQ(tmux.Cellen(3, 5, 16), "SCORE 1 :      0");
    EXPECT_EQ(tmux.Cellen(22, 5, 9), "Speler 1 ");
    EXPECT_EQ(tmux.Cellen(22, 68, 10), "Fouten: " + std::to_string(fout) + " ");
    EXPECT_EQ(tmux.Cellen(8, 49, 13), "A.  Groningen");
    EXPECT_EQ(tmux.Cellen(19, 49, 13), "L.  Flevoland");
    EXPECT_EQ(tmux.Cellen(7, 5, 30), "╔════════════════════════════╗");
    EXPECT_EQ(tmux.Cellen(14, 5, 30), "║   Kies de provincie:       ║");

    const char letter = Beantwoord(tmux, false);
    ASSERT_TRUE(tmux.WachtOp("F O U T", 10s)) << tmux.Tekst();
    EXPECT_EQ(tmux.Cellen(18, 16, 7), "F O U T");
    EXPECT_EQ(tmux.Cellen(14, 30, 1), std::string(1, letter));
    EXPECT_EQ(tmux.Cellen(letter - 'A' + 8, 43, 5), "════>");
    if (fout < 2) {
      ASSERT_TRUE(tmux.WachtOp("SPELER  1", 15s)) << tmux.Tekst();
    }
  }
  ASSERT_TRUE(tmux.WachtOp("UW SPEL IS AFGELOPEN", 15s)) << tmux.Tekst();
  EXPECT_EQ(tmux.Cellen(14, 30, 9), "SPELER  1");
  std::string schaduwen;
  for (int i = 0; i < 28; ++i) schaduwen += "░";
  EXPECT_EQ(tmux.Cellen(12, 26, 28), schaduwen);
  NaarDeTitel(tmux);
  tmux.Toetsen({"Escape"});
  EXPECT_EQ(tmux.Afsluitstatus(), 0) << tmux.Tekst();
}

TEST(Spel, MetTweeKeerZoVeelTijdLooptDeKlokNaTweeentwintigSecondenAf) {
  // 400 ticks (21.97 s) to the time-out and the pause of 2 s to its message; a game that ignored
  // --tijd=2 would show it after 13 s.
  Tmux tmux(e2e::Opties().Argument("--tijd=2"));
  NaarHetSpel(tmux);
  NaarDeVraag(tmux);
  const auto gevraagd = std::chrono::steady_clock::now();
  ASSERT_TRUE(e2e::WachtTot(
      tmux, [](const Scherm& scherm) { return OpRij(scherm, 18, "T I J D   I S   O M"); }, 40s))
      << tmux.Tekst();
  const double seconden =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - gevraagd).count();
  EXPECT_GT(seconden, 23.0);
  EXPECT_LT(seconden, 25.5);
}

TEST(Spel, EenGoedAntwoordIsTienPuntenWaard) {
  Tmux tmux;
  NaarHetSpel(tmux);
  NaarDeVraag(tmux);
  Beantwoord(tmux, true);
  ASSERT_TRUE(tmux.WachtOp("G O E D", 10s)) << tmux.Tekst();
  EXPECT_EQ(tmux.Cellen(18, 16, 7), "G O E D");
  EXPECT_EQ(tmux.Cellen(3, 5, 16), "SCORE 1 :     10");
  // Esc in the 5-second wait ends the game; no high-score table follows.
  tmux.Toetsen({"Escape"});
  ASSERT_TRUE(e2e::WachtTot(tmux, IsTitel, 3s)) << tmux.Tekst();
  tmux.Toetsen({"Escape"});
  EXPECT_EQ(tmux.Afsluitstatus(), 0) << tmux.Tekst();
}
