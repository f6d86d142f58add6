/*
 * Runs PlaatsenLaden on a simulated machine and checks the single picture it sends to the display.
 * Each Geval sets the colour in force beforehand and decides whether two message lines already
 * stand low on the screen, so the same body checks both the inherited banner colour and the text
 * left in place. Ticks and picture count are read after that setup and compared after the call.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "gouden_banner.h"
#include "machine.h"
#include "screen/laadscherm.h"

namespace {

const std::string kFoutRegel1 = "HIGH-SCORES KUNNEN NIET BEHANDELD WORDEN";
const std::string kFoutRegel2 = "DRUK OP EEN WILLEKEURIGE TOETS";

struct Geval {
  const char* naam;
  int kleurVooraf;  // the colour in force when loading starts
  bool schijfFout;  // the disk-error message is on the screen
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Geval;
// without it a failing case is reported as raw bytes.
void PrintTo(const Geval& geval, std::ostream* uit) {
  *uit << geval.naam;
}

class Laadscherm : public testing::TestWithParam<Geval> {};

TEST_P(Laadscherm, BannerInDeGeldendeKleurEnKnipperendeWachtregel) {
  Machine m;
  const Geval& geval = GetParam();
  Pc.Kleur(geval.kleurVooraf, 0);
  if (geval.schijfFout) {
    Pc.PrintOp(22, 21, kFoutRegel1);
    Pc.PrintOp(23, 26, kFoutRegel2);
  }
  const auto ticks = Pc.Ticks();
  const int getoondVooraf = m.apparaat.AantalGetoond();

  PlaatsenLaden();

  EXPECT_EQ(Pc.Ticks(), ticks) << "loading does not pause";
  // The finished loading screen reached the display, once.
  EXPECT_EQ(m.apparaat.AantalGetoond(), getoondVooraf + 1);
  EXPECT_EQ(m.apparaat.Getoond(), Pc.beeld());
  for (int rij = 5; rij <= 9; ++rij) {
    EXPECT_EQ(Machine::Rij(rij, 1, 78), kGoudenBanner[rij - 5]) << "row " << rij;
    for (int kolom = 1; kolom <= 78; ++kolom) {
      ASSERT_EQ(Machine::Cel(rij, kolom).voorgrond, geval.kleurVooraf) << rij << "," << kolom;
      ASSERT_EQ(Machine::Cel(rij, kolom).achtergrond, 0) << rij << "," << kolom;
    }
  }
  EXPECT_EQ(Machine::Rij(4), std::string(80, ' '));
  EXPECT_EQ(Machine::Rij(10), std::string(80, ' '));

  EXPECT_EQ(Machine::Rij(16), std::string(31, ' ') + "Even geduld......" + std::string(32, ' '));
  for (int kolom = 32; kolom <= 48; ++kolom) {
    // 31 is 15, bright white, plus 16 for blinking.
    EXPECT_EQ(Machine::Cel(16, kolom).voorgrond, 31) << "column " << kolom;
    EXPECT_EQ(Machine::Cel(16, kolom).achtergrond, 0) << "column " << kolom;
  }
  // The text is 17 characters long, columns 32 to 48. Its neighbours keep 7 even in the case that
  // starts in 15, so padding the line with blanks in the new colour would fail here.
  EXPECT_EQ(Machine::Cel(16, 31).voorgrond, 7);
  EXPECT_EQ(Machine::Cel(16, 49).voorgrond, 7);
  EXPECT_FALSE(Pc.beeld().cursorZichtbaar);

  // The screen was not cleared: the message stays under the loading screen.
  const std::string leeg(80, ' ');
  EXPECT_EQ(Machine::Rij(22),
            geval.schijfFout ? std::string(20, ' ') + kFoutRegel1 + std::string(20, ' ') : leeg);
  EXPECT_EQ(Machine::Rij(23),
            geval.schijfFout ? std::string(25, ' ') + kFoutRegel2 + std::string(25, ' ') : leeg);

  // Blinking bright white stays in force for whatever is printed next.
  Pc.PrintOp(25, 1, "x");
  EXPECT_EQ(Machine::Cel(25, 1).voorgrond, 31);
  EXPECT_EQ(Machine::Cel(25, 1).achtergrond, 0);
}

// The last argument turns naam into part of the test name, so each naam must be unique and hold
// nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(KleurVooraf, Laadscherm,
                         testing::Values(Geval{"LichtGrijs", 7, false},
                                         Geval{"NaSchijfFoutHelderWit", 15, true}),
                         [](const testing::TestParamInfo<Geval>& g) { return g.param.naam; });

}  // namespace
