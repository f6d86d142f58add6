/*
 * Plays two screens on a headless machine: the announcement of player and level, which waits for
 * the space bar or Esc, and the end of a game, which stays for three seconds whatever is typed.
 * Keys are scheduled beforehand, at a moment in seconds from the start, because the screen
 * function returns only when it is over. The checks then read the picture left in Pc, the flag in
 * Spel, the sounds and the clock. Each case makes its own Machine, which resets Spel and couples
 * Pc to a new device.
 */
#include "screen/aankondiging.h"

#include <gtest/gtest.h>

#include <string>

#include "console/toetsen.h"
#include "fonkel_vlak.h"
#include "machine.h"

namespace {

using console::Weergave;

// Outer rows 11 to 19 and columns 28 to 52, then the text block that stays free of sparkles, rows
// 13 to 17 and columns 33 to 47. The ring between them has 9 x 25 - 5 x 15 = 150 cells.
const FonkelVlak kAankondigingVlak{11, 19, 28, 52, 13, 17, 33, 47};

// Counts all sounds, not just the error beeps, and fails the test on one with another pitch or
// length; a result of 0 therefore means silence.
int FoutPiepen(const console::Headless& apparaat) {
  int aantal = 0;
  for (const console::Klank& klank : apparaat.Klanken()) {
    EXPECT_EQ(klank.frequentie, 200);
    EXPECT_EQ(klank.duur, console::TicksNaarTijd(2));
    ++aantal;
  }
  return aantal;
}

TEST(SpelerAankondiging, ToontSpelerEnNiveauTotDeSpatiebalk) {
  struct Geval {
    std::int16_t speler, niveau;
    const char* spelerRegel;
    const char* niveauRegel;
  };
  const Geval gevallen[] = {
      {1, 1, "SPELER  1", "NIVEAU  1"},
      {2, 12, "SPELER  2", "NIVEAU 12"},
  };
  for (const Geval& geval : gevallen) {
    SCOPED_TRACE(geval.spelerRegel);
    Machine m;
    Spel.Speler = geval.speler;
    // The level is kept per player, so the second case stores 12 under index 2 and expects the
    // screen to look it up by Spel.Speler.
    Spel.Niveau[geval.speler] = geval.niveau;
    m.apparaat.ToetsOp(0.5, " ");
    SpelerAankondiging();
    EXPECT_EQ(Spel.Afgebroken, 0);
    EXPECT_EQ(Machine::Rij(2, 1, 16), "█▒    Friesland ");
    EXPECT_EQ(Machine::Rij(14, 33, 47), "   " + std::string(geval.spelerRegel) + "   ");
    EXPECT_EQ(Machine::Rij(16, 33, 47), "   " + std::string(geval.niveauRegel) + "   ");
    EXPECT_EQ(Machine::Rij(24),
              std::string(29, ' ') + "Druk op de spatiebalk" + std::string(30, ' '));
    for (int kolom = 36; kolom <= 44; ++kolom) {
      EXPECT_EQ(Machine::Cel(14, kolom).voorgrond, 15);
      EXPECT_EQ(Machine::Cel(16, kolom).voorgrond, 15);
    }
    EXPECT_EQ(Machine::Cel(24, 30).voorgrond, 15);
    EXPECT_FALSE(Pc.beeld().cursorZichtbaar);
    EXPECT_EQ(FoutPiepen(m.apparaat), 0);
  }
}

// Ending at tick 36 (2 x 18.2065 = 36.4) proves that the second space did it; had the waiting one
// counted, the clock would still stand near 0.
TEST(SpelerAankondiging, EenSpatieVanTevorenBeeindigtHaarNiet) {
  Machine m;
  m.apparaat.Toets(" ");
  ASSERT_TRUE(Pc.ToetsWacht());  // the space waits in the buffer before the screen is drawn
  m.apparaat.ToetsOp(2, " ");
  SpelerAankondiging();
  EXPECT_EQ(Pc.Ticks(), 36);  // 2 s
  EXPECT_EQ(Spel.Afgebroken, 0);
}

TEST(SpelerAankondiging, ElkeVerkeerdeToetsGeeftEenPiep) {
  Machine m;
  for (const std::string& toets : {std::string("x"), console::kLinks, std::string("1"),
                                   console::kEnter, console::Functietoets(1)}) {
    m.apparaat.ToetsOp(0.5, toets);
  }
  m.apparaat.ToetsOp(1, " ");
  SpelerAankondiging();
  // The keys arrive together at tick 9. Five beeps of 2 ticks played one after the other would
  // last until tick 19, so the end at tick 18 also shows that the loop does not wait for a beep to
  // finish.
  EXPECT_EQ(FoutPiepen(m.apparaat), 5);
  EXPECT_EQ(Spel.Afgebroken, 0);
  EXPECT_EQ(Pc.Ticks(), 18);  // 1 s
}

// Both keys fall at the same moment with Esc first, so the space is still in the buffer if the
// screen stops reading at Esc.
TEST(SpelerAankondiging, EscBreektMeteenAf) {
  Machine m;
  m.apparaat.ToetsOp(0.5, console::kEsc);
  m.apparaat.ToetsOp(0.5, " ");
  SpelerAankondiging();
  EXPECT_EQ(Spel.Afgebroken, 1);
  EXPECT_EQ(m.apparaat.Nu(), console::TicksNaarTijd(0.5 * 18.2065));
  EXPECT_EQ(FoutPiepen(m.apparaat), 0);
  EXPECT_EQ(Pc.LeesToets(), " ") << "keys after the Esc are left alone";
}

TEST(SpelerAankondiging, FonkeltRondomDeTekstInKleurenVanHetScherm) {
  for (const Weergave soort : {Weergave::Kleur, Weergave::Monochroom}) {
    Machine m(soort);
    // Half a minute gives some 546 passes at one per tick, so that random sparkles get round to
    // all 150 cells before the ring is checked.
    m.apparaat.ToetsOp(30, " ");
    SpelerAankondiging();
    EXPECT_TRUE(RingGevuld(kAankondigingVlak));
    EXPECT_TRUE(KleurenVanDeRing(kAankondigingVlak, soort == Weergave::Monochroom));
  }
}

// The loop has no pause of its own: it reads a key and sparkles once per clock tick, the pace at
// which the console lets an empty key loop wait.
TEST(SpelerAankondiging, FonkeltEensPerKloktik) {
  Machine m;
  int getoond = 0;
  m.apparaat.BijElkBeeld([&getoond](const console::Beeld&) { ++getoond; });
  m.apparaat.ToetsOp(10, " ");
  SpelerAankondiging();
  EXPECT_NEAR(getoond, 182, 3);  // one a tick for 10 s
}

TEST(SpelAfgelopen, ToontHetEindeDrieSecondenLang) {
  Machine m;
  Spel.Speler = 1;
  m.apparaat.ToetsOp(1, "x");
  m.apparaat.ToetsOp(2, " ");
  SpelAfgelopen();
  // Three seconds are 54.6 ticks, which comes to 55 whole ones. The x and the space typed
  // meanwhile must neither shorten the wait nor cause a beep.
  EXPECT_EQ(Pc.Ticks(), 55);  // 3 s
  EXPECT_EQ(Machine::Rij(2, 1, 16), "█▒    Friesland ");
  // Repeated as a CP437 character and then turned into UTF-8, the form in which Rij returns a row.
  const std::string schaduw28 = console::NaarUtf8(console::Herhaal(console::Cp437("░"), 28));
  EXPECT_EQ(Machine::Rij(12, 26, 53), schaduw28);
  EXPECT_EQ(Machine::Rij(18, 26, 53), schaduw28);
  for (int rij = 13; rij <= 17; ++rij) {
    EXPECT_EQ(Machine::Rij(rij, 26, 27), "░░");
    EXPECT_EQ(Machine::Rij(rij, 52, 53), "░░");
  }
  EXPECT_EQ(Machine::Rij(13, 28, 51), std::string(24, ' '));
  EXPECT_EQ(Machine::Rij(14, 28, 51), "  SPELER  1             ");
  EXPECT_EQ(Machine::Rij(15, 28, 51), std::string(24, ' '));
  EXPECT_EQ(Machine::Rij(16, 28, 51), "  UW SPEL IS AFGELOPEN  ");
  EXPECT_EQ(Machine::Rij(17, 28, 51), std::string(24, ' '));
  for (int rij : {6, 11, 19, 25}) EXPECT_EQ(Machine::Rij(rij), std::string(80, ' '));
  EXPECT_EQ(Machine::Rij(14, 1, 25), std::string(25, ' '));
  EXPECT_EQ(Machine::Rij(14, 54, 80), std::string(27, ' '));
  for (int rij = 12; rij <= 18; ++rij) {
    for (int kolom = 26; kolom <= 53; ++kolom) {
      if (Machine::Cel(rij, kolom).teken == ' ') continue;  // the cleared screen's light grey
      EXPECT_EQ(Machine::Cel(rij, kolom).voorgrond, 15);
      EXPECT_EQ(Machine::Cel(rij, kolom).achtergrond, 0);
    }
  }
  EXPECT_FALSE(Pc.beeld().cursorZichtbaar);
  EXPECT_TRUE(m.apparaat.Klanken().empty());
  EXPECT_EQ(Pc.LeesToets(), "x") << "the keys pressed meanwhile stay in the buffer";
  EXPECT_EQ(Pc.LeesToets(), " ");
}

}  // namespace
