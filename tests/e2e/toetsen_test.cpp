// Keys that are no Esc in the real game, under the TERMs a player has in tmux and GNU screen:
// the keypad in application mode and Alt with a letter, each sent as the exact bytes a terminal
// sends for it. None of them ends a screen that only Esc may end.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "opname.h"
#include "speelhulp.h"
#include "tmux.h"

namespace {

using e2e::OpRij;
using e2e::Opties;
using e2e::Tmux;
using namespace std::chrono_literals;

const std::string kKeypadEnter = "\x1bOM";
const std::string kKeypad1 = "\x1bOq";
const std::string kKeypad7 = "\x1bOw";
const std::string kKeypad9 = "\x1bOy";
const std::string kKeypadKeer = "\x1bOj";  // *
const std::string kAltJ = "\x1bj";
const std::string kAltA =
    "\x1b"
    "a";

bool IsTitel(const std::vector<std::string>& scherm) {
  return OpRij(scherm, 21, "ZOR Software");
}

// The turn announcement of player `speler`.
bool IsAankondiging(const std::vector<std::string>& scherm, int speler) {
  return OpRij(scherm, 14, "SPELER  " + std::to_string(speler)) && OpRij(scherm, 16, "NIVEAU");
}

// Sends `bytes` until `gevolg` appears: a screen that empties the keyboard buffer first may throw
// away a key sent while it was being drawn.
bool StuurTot(Tmux& tmux, const std::string& bytes, const std::string& gevolg) {
  for (int poging = 0; poging < 10; ++poging) {
    tmux.Bytes(bytes);
    if (tmux.WachtOp(gevolg, 1500ms)) return true;
  }
  return false;
}

class Toetsen : public testing::TestWithParam<const char*> {};

TEST_P(Toetsen, KeypadEnAltHoudenDeTitelEnGevenElkDeFoutPiep) {
  const e2e::AlsaMap alsa;
  alsa.Opnemen();
  Tmux tmux(Opties().Term(GetParam()).Omgeving(alsa.Omgeving()));
  ASSERT_TRUE(e2e::WachtTot(tmux, IsTitel)) << tmux.Tekst() << tmux.Foutuitvoer();
  EXPECT_EQ(tmux.Formaat("#{keypad_flag}"), "1") << "the keypad in application mode";
  const std::vector<std::string> toetsen = {kKeypadEnter, kKeypad1, kKeypad9, kKeypadKeer, kAltJ};
  for (const std::string& toets : toetsen) {
    tmux.Bytes(toets);
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(tmux.Afsluitstatus(0ms), std::nullopt) << "ended by " << toets.substr(1);
    EXPECT_TRUE(IsTitel(tmux.Scherm())) << toets.substr(1) << "\n" << tmux.Tekst();
  }
  tmux.Toetsen({"Escape"});
  EXPECT_EQ(tmux.Afsluitstatus(), 0) << tmux.Tekst();
#if LANDWIJZER_ALSA
  // One wrong-key tone for each: 200 Hz.
  const auto klanken = e2e::Klanken(e2e::LeesWav(alsa.Opname()));
  ASSERT_EQ(klanken.size(), toetsen.size());
  for (const auto& klank : klanken) EXPECT_NEAR(klank.hz, 200, 2);
#endif
}

TEST_P(Toetsen, Keypad1KiestEenSpelerEnKeypadEnterEnAltGaanDoorDeVraagHeen) {
  Tmux tmux(Opties().Term(GetParam()));
  ASSERT_TRUE(e2e::WachtTot(tmux, IsTitel)) << tmux.Tekst();
  ASSERT_TRUE(e2e::DrukTot(tmux, "Space", "Wilt U instrukties? (J/N)")) << tmux.Tekst();
  ASSERT_TRUE(e2e::DrukTot(tmux, "n", "Kies het aantal spelers")) << tmux.Tekst();
  ASSERT_TRUE(StuurTot(tmux, kKeypad1, "SPELER  1")) << tmux.Tekst();
  ASSERT_TRUE(e2e::DrukTot(tmux, "Space", "Kies de provincie:")) << tmux.Tekst();
  ASSERT_TRUE(e2e::WachtTot(tmux, [&](const auto&) { return tmux.CursorZichtbaar(); }));

  tmux.Bytes(kKeypadEnter);
  tmux.Bytes(kAltA);
  std::this_thread::sleep_for(500ms);
  // The answer letter is still awaited.
  EXPECT_TRUE(OpRij(tmux.Scherm(), 14, "Kies de provincie:")) << tmux.Tekst();
  EXPECT_TRUE(tmux.CursorZichtbaar());

  // A wrong answer passes the turn: with one player it is player 1's again.
  const char juist = e2e::JuisteLetter(e2e::GevraagdePlaats(tmux));
  ASSERT_NE(juist, 0) << tmux.Tekst();
  tmux.Toetsen({std::string(1, juist == 'A' ? 'B' : 'A')});
  ASSERT_TRUE(e2e::WachtTot(tmux, [](const auto& scherm) {
    return IsAankondiging(scherm, 1) || IsAankondiging(scherm, 2);
  })) << tmux.Tekst();
  EXPECT_TRUE(IsAankondiging(tmux.Scherm(), 1)) << tmux.Tekst();

  // Esc once the next question's key loop runs (the announcement throws early keys away).
  ASSERT_TRUE(e2e::DrukTot(tmux, "Space", "Kies de provincie:")) << tmux.Tekst();
  ASSERT_TRUE(e2e::WachtTot(tmux, [&](const auto&) { return tmux.CursorZichtbaar(); }));
  tmux.Toetsen({"Escape"});
  ASSERT_TRUE(e2e::WachtTot(tmux, IsTitel)) << tmux.Tekst();
  tmux.Toetsen({"Escape"});
  EXPECT_EQ(tmux.Afsluitstatus(), 0) << tmux.Tekst();
}

TEST_P(Toetsen, KeypadEnterNeemtDeGetypteNaamAan) {
  Tmux tmux(Opties().Term(GetParam()));
  ASSERT_GE(e2e::SpeelEenSpel(tmux, 1).vragen, 4);
  ASSERT_TRUE(tmux.WachtOp("Voer uw naam in")) << tmux.Tekst();
  tmux.Typ("Kim");
  tmux.Bytes(kKeypad7);
  tmux.Bytes(kKeypadEnter);
  ASSERT_TRUE(tmux.WachtOp("Druk op de spatiebalk")) << tmux.Tekst();
  EXPECT_TRUE(OpRij(tmux.Scherm(), 12, " 1.  Kim7" + std::string(21, ' ') + "10")) << tmux.Tekst();
  tmux.Toetsen({"Space"});
  ASSERT_TRUE(e2e::WachtTot(tmux, IsTitel)) << tmux.Tekst();
  tmux.Toetsen({"Escape"});
  EXPECT_EQ(tmux.Afsluitstatus(), 0) << tmux.Tekst();
}

INSTANTIATE_TEST_SUITE_P(Term, Toetsen,
                         testing::Values("tmux-256color", "screen", "xterm-256color"),
                         [](const testing::TestParamInfo<const char*>& gegeven) {
                           std::string naam = gegeven.param;
                           for (char& teken : naam) {
                             if (teken == '-') teken = '_';
                           }
                           return naam;
                         });

}  // namespace
