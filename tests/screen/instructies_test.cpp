/*
 * Follows the instructions from the yes/no question to the rules page. J in either case opens the
 * page, N returns at once, and Esc returns with Spel.Afgebroken set; on the page itself the space
 * bar or Esc ends it. The tests schedule keys for both stages before the single call, then tell
 * from the heading in row 7 which of the two screens was left standing.
 */
#include "screen/instructies.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/toetsen.h"
#include "fonkel_vlak.h"
#include "machine.h"

namespace {

using console::Weergave;

// Ring over rows 14 to 18 and columns 25 to 57, around the question's block of rows 15 to 17 and
// columns 27 to 55: 5 x 33 - 3 x 29 = 78 cells.
const FonkelVlak kVraagVlak{14, 18, 25, 57, 15, 17, 27, 55};

int Piepen(const console::Headless& apparaat) {
  int aantal = 0;
  for (const console::Klank& klank : apparaat.Klanken()) aantal += klank.frequentie == 200;
  return aantal;
}

// Row 7 is blank while the question is shown, so this heading tells the two screens apart.
bool RegelsGetoond() {
  return Machine::Rij(7, 5, 27) == "INSTRUKTIES LANDWIJZER:";
}

TEST(Instructies, SteltDeVraagOnderHetProvincieKader) {
  Machine m;
  m.apparaat.ToetsOp(0.5, "n");
  Instructies();
  EXPECT_EQ(Machine::Rij(2, 1, 16), "█▒    Friesland ");
  EXPECT_EQ(Machine::Rij(16, 27, 55), "  Wilt U instrukties? (J/N)  ");
  for (int kolom = 29; kolom <= 53; ++kolom) EXPECT_EQ(Machine::Cel(16, kolom).voorgrond, 15);
  for (int rij : {6, 7, 13, 19, 24, 25}) EXPECT_EQ(Machine::Rij(rij), std::string(80, ' '));
  EXPECT_FALSE(Pc.beeld().cursorZichtbaar);
}

// Each answer at the question, and what follows: the rules page ends with the space bar at 2 s.
TEST(Instructies, AntwoordOpDeVraag) {
  struct Geval {
    std::string toets;
    bool regels;
    std::int16_t afgebroken;
    double klaarNa;  // seconds
  };
  const Geval gevallen[] = {
      {"J", true, 0, 2},
      {"j", true, 0, 2},
      {"N", false, 0, 0.5},
      {"n", false, 0, 0.5},
      {console::kEsc, false, 1, 0.5},
  };
  for (const Geval& geval : gevallen) {
    SCOPED_TRACE(geval.toets);
    Machine m;
    m.apparaat.ToetsOp(0.5, geval.toets);
    // Needed only after J, to leave the rules page; after N or Esc the call is over at 0.5 s,
    // before this key arrives.
    m.apparaat.ToetsOp(2, " ");
    Instructies();
    EXPECT_EQ(RegelsGetoond(), geval.regels);
    EXPECT_EQ(Spel.Afgebroken, geval.afgebroken);
    EXPECT_EQ(m.apparaat.Nu(), console::TicksNaarTijd(geval.klaarNa * 18.2065));
    EXPECT_EQ(Piepen(m.apparaat), 0);
  }
}

// The space bar is among the wrong keys here, although it is the key that ends the rules page.
TEST(Instructies, VerkeerdeToetsenBijDeVraagPiepen) {
  Machine m;
  for (const std::string& toets :
       {std::string("x"), std::string(" "), console::kOmhoog, std::string("1")}) {
    m.apparaat.ToetsOp(0.5, toets);
  }
  m.apparaat.ToetsOp(1, "N");
  Instructies();
  EXPECT_EQ(Piepen(m.apparaat), 4);
  EXPECT_FALSE(RegelsGetoond());
}

// Had the early N counted, the call would have returned without showing the rules.
TEST(Instructies, ToetsenVanTevorenTellenNiet) {
  Machine m;
  m.apparaat.Toets("N");
  ASSERT_TRUE(Pc.ToetsWacht());
  m.apparaat.ToetsOp(1, "J");
  m.apparaat.ToetsOp(2, " ");
  Instructies();
  EXPECT_TRUE(RegelsGetoond());
}

TEST(Instructies, RegelsStaanOpHunPlaats) {
  // Rows 6 to 25 of the rules page as they read, blanks to column 80 left out.
  const std::string pagina[] = {
      "",
      "    INSTRUKTIES LANDWIJZER:",
      "",
      "    De bedoeling is om steeds te raden in welke provincie de aangegeven",
      "    plaats ligt.",
      "    U heeft steeds maximaal 10 seconden de tijd om het antwoord te geven.",
      "",
      "    U begint op het eerste moeilijkheidsniveau.",
      "    Vervolgens komt U na een aantal goede antwoorden steeds op een hoger",
      "    en moeilijker niveau.",
      "",
      "    Voor elk goed antwoord verdient U 10 punten.",
      "",
      "    U mag in dit spel twee maal een fout maken. Bij de derde maal is het",
      "    spel voorbij.",
      "",
      "    Met de [Escape]-toets kunt U het spel voortijdig afbreken.",
      "",
      "                            DRUK OP DE SPATIEBALK",
      "",
  };
  Machine m;
  m.apparaat.ToetsOp(0.5, "J");
  m.apparaat.ToetsOp(1, " ");
  Instructies();
  EXPECT_EQ(Machine::Rij(2, 1, 16), "█▒    Friesland ");
  for (int rij = 6; rij <= 25; ++rij) {
    SCOPED_TRACE(rij);
    const std::string& regel = pagina[rij - 6];
    // The subtraction is unsigned, so a line in `pagina` may have at most 80 characters; a longer
    // one would wrap round to an enormous number of blanks.
    EXPECT_EQ(Machine::Rij(rij), regel + std::string(80 - regel.size(), ' '));
    // The texts are bright white.
    for (int kolom = 1; kolom <= static_cast<int>(regel.size()); ++kolom) {
      if (regel[kolom - 1] != ' ') {
        EXPECT_EQ(Machine::Cel(rij, kolom).voorgrond, 15) << kolom;
      }
    }
  }
  EXPECT_FALSE(Pc.beeld().cursorZichtbaar);
}

// On the rules page only the space bar and Esc go on; J, N and Enter are wrong keys there.
TEST(Instructies, ToetsenOpDeRegelPagina) {
  struct Geval {
    std::vector<std::string> toetsen;  // typed at 1 s, after the J
    std::int16_t afgebroken;
    int piepen;
  };
  const Geval gevallen[] = {
      {{" "}, 0, 0},
      {{console::kEsc}, 1, 0},
      {{"J", " "}, 0, 1},
      {{console::kEnter, "N", "n", console::kEsc}, 1, 3},
  };
  for (const Geval& geval : gevallen) {
    Machine m;
    m.apparaat.ToetsOp(0.5, "J");
    // Keys with the same moment are read in the order of the list, so in the last case three wrong
    // keys beep before Esc ends the page.
    for (const std::string& toets : geval.toetsen) m.apparaat.ToetsOp(1, toets);
    // A page that fails to end is cut off by an exception after 5 s instead of looping for good.
    m.apparaat.StopNa(5);
    Instructies();
    EXPECT_TRUE(RegelsGetoond());
    EXPECT_EQ(Spel.Afgebroken, geval.afgebroken);
    EXPECT_EQ(Piepen(m.apparaat), geval.piepen);
    // All keys fall at 1 s, so the page must end at that very moment, with no time spent on the
    // beeps.
    EXPECT_EQ(m.apparaat.Nu(), console::TicksNaarTijd(18.2065));
  }
}

// The page has no time limit: with no key after the J it is still standing when the machine stops
// it at 60 s, and the picture can be read after the exception.
TEST(Instructies, RegelPaginaWachtOpDeSpatiebalk) {
  Machine m;
  m.apparaat.ToetsOp(0.5, "J");
  m.apparaat.StopNa(60);
  EXPECT_THROW(Instructies(), console::Headless::Gestopt);
  EXPECT_TRUE(RegelsGetoond());
}

TEST(Instructies, FonkeltRondomDeVraag) {
  for (const Weergave soort : {Weergave::Kleur, Weergave::Monochroom}) {
    Machine m(soort);
    m.apparaat.ToetsOp(30, "N");
    Instructies();
    EXPECT_TRUE(RingGevuld(kVraagVlak));
    EXPECT_TRUE(KleurenVanDeRing(kVraagVlak, soort == Weergave::Monochroom));
    // After half a minute of sparkling the question must still be intact inside its block.
    EXPECT_EQ(Machine::Rij(16, 29, 53), "Wilt U instrukties? (J/N)");
  }
}

}  // namespace
