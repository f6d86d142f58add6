/*
 * Runs the menu that asks for one or two players and checks what it stores, what it draws and how
 * long it takes. Keys are scheduled before the call, which returns after a valid choice or Esc;
 * the result is then read from Spel and from the picture still on the screen. Several tests first
 * draw a previous screen, to see which cells the menu clears and which it leaves alone.
 */
#include "screen/aantal_spelers.h"

#include <gtest/gtest.h>

#include <string>

#include "console/toetsen.h"
#include "fonkel_vlak.h"
#include "machine.h"
#include "screen/provincie_kader.h"

namespace {

using console::Weergave;

// Ring over rows 11 to 19 and columns 27 to 54, around a block of rows 13 to 17 and columns 32 to
// 49 that holds the two choices.
const FonkelVlak kKeuzeVlak{11, 19, 27, 54, 13, 17, 32, 49};

int Piepen(const console::Headless& apparaat) {
  int aantal = 0;
  for (const console::Klank& klank : apparaat.Klanken()) aantal += klank.frequentie == 200;
  return aantal;
}

// What the instructions leave behind: the province frame, and something in the cells that the
// player count must not touch (row 25, column 80 of row 24) and in those it clears.
void VorigScherm() {
  ProvincieKader();
  Pc.PrintOp(6, 1, "rij 6");
  Pc.PrintOp(12, 1, "rij 12");
  Pc.PrintOp(24, 1, "rij 24");
  Pc.PrintOp(24, 80, "#");
  Pc.PrintOp(25, 1, "rij 25");
}

// Both ends of the range are included; a failure names the row and column of the wrong cell.
void VerwachtVoorgrond(int rij, int van, int tot, int voorgrond) {
  for (int kolom = van; kolom <= tot; ++kolom) {
    EXPECT_EQ(Machine::Cel(rij, kolom).voorgrond, voorgrond) << "(" << rij << ", " << kolom << ")";
  }
}

TEST(KiesAantalSpelers, KeuzeZetHetAantalEnLichtHaarOp) {
  struct Geval {
    std::string toets;
    std::int16_t aantal;
    int opgelicht, grijs;  // rows
  };
  const Geval gevallen[] = {{"1", 1, 14, 16}, {"2", 2, 16, 14}};
  for (const Geval& geval : gevallen) {
    SCOPED_TRACE(geval.toets);
    Machine m;
    // Starts from the other number, so that the test fails if the menu leaves the old value in
    // place.
    Spel.AantalSpelers = geval.aantal == 1 ? 2 : 1;
    VorigScherm();
    m.apparaat.ToetsOp(0.5, geval.toets);
    KiesAantalSpelers();
    EXPECT_EQ(Spel.AantalSpelers, geval.aantal);
    EXPECT_EQ(Spel.Afgebroken, 0);
    EXPECT_EQ(Machine::Rij(14, 32, 49), "   1. 1 SPELER    ");
    EXPECT_EQ(Machine::Rij(16, 32, 49), "   2. 2 SPELERS   ");
    // The texts start in column 35. "1. 1 SPELER" ends in column 45, and the S in column 46 of the
    // other row falls outside this shared range.
    VerwachtVoorgrond(geval.opgelicht, 35, 45, 15);
    VerwachtVoorgrond(geval.grijs, 35, 45, 7);
    // The choice stays highlighted for one second (18 ticks).
    EXPECT_EQ(m.apparaat.Nu(), console::TicksNaarTijd(0.5 * 18.2065) + console::TicksNaarTijd(18));
    EXPECT_EQ(Piepen(m.apparaat), 0);
  }
}

TEST(KiesAantalSpelers, EscLaatHetAantalStaan) {
  Machine m;
  Spel.AantalSpelers = 2;
  VorigScherm();
  m.apparaat.ToetsOp(0.5, console::kEsc);
  KiesAantalSpelers();
  EXPECT_EQ(Spel.AantalSpelers, 2);
  EXPECT_EQ(Spel.Afgebroken, 1);
  EXPECT_EQ(m.apparaat.Nu(), console::TicksNaarTijd(0.5 * 18.2065)) << "no pause after Esc";
  VerwachtVoorgrond(14, 35, 45, 7);
  VerwachtVoorgrond(16, 35, 46, 7);
  EXPECT_EQ(Piepen(m.apparaat), 0);
}

TEST(KiesAantalSpelers, WistRijen7Tot24EnHoudtHetKader) {
  Machine m;
  VorigScherm();
  // A copy, because the picture in Pc changes once the menu starts drawing.
  const console::Beeld voor = Pc.beeld();
  m.apparaat.ToetsOp(0.5, "1");
  KiesAantalSpelers();
  for (int rij = 1; rij <= 6; ++rij) EXPECT_EQ(Pc.beeld().Tekst(rij), voor.Tekst(rij));
  EXPECT_EQ(Pc.beeld().Tekst(25), voor.Tekst(25));
  // Only up to column 26: from column 27 on, row 12 belongs to the sparkling ring.
  EXPECT_EQ(Machine::Rij(12, 1, 26), std::string(26, ' '));
  // 29 blanks, 23 letters and 27 blanks fill columns 1 to 79, so clearing row 24 must stop just
  // before the # in column 80.
  EXPECT_EQ(Machine::Rij(24),
            std::string(29, ' ') + "Kies het aantal spelers" + std::string(27, ' ') + "#");
  VerwachtVoorgrond(24, 30, 52, 15);
  for (int rij : {7, 10, 20, 23}) EXPECT_EQ(Machine::Rij(rij), std::string(80, ' '));
  EXPECT_FALSE(Pc.beeld().cursorZichtbaar);
}

TEST(KiesAantalSpelers, VerkeerdeToetsenPiepen) {
  Machine m;
  for (const std::string& toets :
       {std::string("a"), std::string("3"), std::string(" "), console::kRechts, console::kEnter}) {
    m.apparaat.ToetsOp(0.5, toets);
  }
  m.apparaat.ToetsOp(1, "2");
  KiesAantalSpelers();
  EXPECT_EQ(Piepen(m.apparaat), 5);
  EXPECT_EQ(Spel.AantalSpelers, 2);
}

// The early 1 would give one player; a result of 2 shows that it was dropped and the later key was
// used.
TEST(KiesAantalSpelers, ToetsenVanTevorenTellenNiet) {
  Machine m;
  m.apparaat.Toets("1");
  ASSERT_TRUE(Pc.ToetsWacht());
  m.apparaat.ToetsOp(1, "2");
  KiesAantalSpelers();
  EXPECT_EQ(Spel.AantalSpelers, 2);
}

TEST(KiesAantalSpelers, FonkeltRondomDeKeuzes) {
  for (const Weergave soort : {Weergave::Kleur, Weergave::Monochroom}) {
    Machine m(soort);
    m.apparaat.ToetsOp(30, "1");
    KiesAantalSpelers();
    EXPECT_TRUE(RingGevuld(kKeuzeVlak));
    EXPECT_TRUE(KleurenVanDeRing(kKeuzeVlak, soort == Weergave::Monochroom));
  }
}

}  // namespace
