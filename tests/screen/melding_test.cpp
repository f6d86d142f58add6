/*
 * Checks what is drawn over a finished play screen: the message line in the left half, and the bar
 * that marks the right province in the list. PlaySchermKlaar first fills the shared Spel state and
 * draws the screen; a test then sets JuisteLetter where it matters, makes the call and reads cells
 * back through Machine or Pc. The restore test compares with a copy of the screen taken before
 * anything was drawn over it.
 */
#include "screen/melding.h"

#include <gtest/gtest.h>

#include <string>

#include "content/provincies.h"
#include "machine.h"
#include "screen/speelscherm.h"

namespace {

using console::Weergave;

// The arrays are indexed by player number, so element 0 is filler.
void PlaySchermKlaar(Weergave soort = Weergave::Kleur) {
  Spel.SchermSegment = soort == Weergave::Monochroom ? kMonochroom : kKleur;
  Spel.ProvincieNaam = kProvincieNamen;
  Spel.Speler = 1;
  Spel.Niveau = {0, 1, 1};
  Spel.Kansen = {0, 3, 0};
  SpeelScherm();
}

TEST(Melding, StaatGecentreerdOpKolom19VanRij18) {
  struct Geval {
    std::string tekst;
    int eerste, laatste;
  };
  // The first column is 19 minus half the length, rounded down: 7 characters start at 19 - 3 = 16,
  // and 8 start at 19 - 4 = 15, which puts the odd cell on the left.
  const Geval gevallen[] = {
      {"G O E D", 16, 22},
      {"8 tekens", 15, 22},
      {"T I J D   I S   O M", 10, 28},
      {"N I V E A U   2   V O L B R A C H T", 2, 36},
  };
  for (const Geval& geval : gevallen) {
    SCOPED_TRACE(geval.tekst);
    Machine m;
    PlaySchermKlaar();
    Melding(geval.tekst);
    const std::string rij = Machine::Rij(18, 1, 39);
    EXPECT_EQ(rij, std::string(geval.eerste - 1, ' ') + geval.tekst +
                       std::string(39 - geval.laatste, ' '));
    for (int kolom = geval.eerste; kolom <= geval.laatste; ++kolom) {
      EXPECT_EQ(Machine::Cel(18, kolom).voorgrond, 15);
      EXPECT_EQ(Machine::Cel(18, kolom).achtergrond, 0);
    }
    EXPECT_EQ(Pc.CursorRij(), 19);
    EXPECT_EQ(Pc.CursorKolom(), 1);
    EXPECT_FALSE(Pc.beeld().cursorZichtbaar);
  }
}

TEST(MeldingWissen, MaaktDeLinkerHelftVanRij18Leeg) {
  Machine m;
  PlaySchermKlaar();
  Melding("N I V E A U   2   V O L B R A C H T");
  MeldingWissen();
  EXPECT_EQ(Machine::Rij(18, 1, 39), std::string(39, ' '));
  EXPECT_EQ(Machine::Rij(18, 40, 40), "║") << "the list frame stays";
  EXPECT_EQ(Machine::Cel(18, 1).voorgrond, 15);
}

TEST(ToonJuisteProvincie, ZetEenBalkVanZestienCellen) {
  struct Geval {
    const char* letter;
    int rij;
    const char* balk;
    Weergave soort;
  };
  const Geval gevallen[] = {
      {"C", 10, " Drenthe        ", Weergave::Kleur},
      {"L", 19, " Flevoland      ", Weergave::Kleur},
      {"A", 8, " Groningen      ", Weergave::Monochroom},
      {"J", 17, " Noord-Brabant  ", Weergave::Monochroom},
  };
  for (const Geval& geval : gevallen) {
    SCOPED_TRACE(geval.letter);
    Machine m(geval.soort);
    PlaySchermKlaar(geval.soort);
    Spel.JuisteLetter = geval.letter;
    ToonJuisteProvincie();
    EXPECT_EQ(Machine::Rij(geval.rij, 52, 67), geval.balk);
    // Scans the whole inside of the list frame, so a bar that is too long or in a second row fails
    // too.
    for (int rij = 8; rij <= 19; ++rij) {
      for (int kolom = 41; kolom <= 74; ++kolom) {
        const bool inBalk = rij == geval.rij && kolom >= 52 && kolom <= 67;
        const console::Cel& cel = Machine::Cel(rij, kolom);
        EXPECT_EQ(cel.achtergrond, inBalk ? 7 : 0) << "(" << rij << ", " << kolom << ")";
        if (inBalk) {
          EXPECT_EQ(cel.voorgrond, 0);
        }
      }
    }
  }
}

TEST(ToonJuisteProvincie, ZonderLetterVanEenProvincieVerandertNiets) {
  // "@" and "M" are the neighbours of the range A to L, and "c" shows that a small letter does not
  // count as its capital.
  for (const char* letter : {"", "@", "M", "c"}) {
    SCOPED_TRACE(letter);
    Machine m;
    PlaySchermKlaar();
    const console::Beeld voor = Pc.beeld();
    Spel.JuisteLetter = letter;
    ToonJuisteProvincie();
    EXPECT_TRUE(Pc.beeld().cellen == voor.cellen);
  }
}

TEST(ProvincieLijstHerstel, HaaltPijlEnBalkWeg) {
  const std::string pijl = console::Cp437("════>");
  for (const char* letter : {"A", "C", "L"}) {
    SCOPED_TRACE(letter);
    Machine m;
    PlaySchermKlaar();
    const console::Beeld schoon = Pc.beeld();
    // "A" is code 65 and gives row 8; "L" gives row 19.
    const int rij = 7 + (letter[0] - 64);
    Pc.Kleur(15, 0);
    Pc.PrintOp(rij, 43, pijl);
    Spel.JuisteLetter = letter;
    ToonJuisteProvincie();
    Pc.Kleur(15, 0);
    // Picks the next row and wraps at the end of the list: row 8 gives 8 + 1 % 12 = 9, row 19
    // gives 8 + 12 % 12 = 8.
    Pc.PrintOp(8 + (rij - 7) % 12, 43, pijl);  // a wrong answer's arrow in another row

    ProvincieLijstHerstel();
    for (int r = 8; r <= 19; ++r) {
      EXPECT_EQ(Pc.beeld().Tekst(r), schoon.Tekst(r)) << "row " << r;
      for (int kolom = 1; kolom <= 80; ++kolom) {
        EXPECT_EQ(Machine::Cel(r, kolom).achtergrond, 0) << "(" << r << ", " << kolom << ")";
      }
      // Compares whole cells, so the letter and its dot must keep their colour as well as their
      // text.
      EXPECT_EQ(Machine::Cel(r, 49), schoon.Op(r, 49));
      EXPECT_EQ(Machine::Cel(r, 50), schoon.Op(r, 50));
      EXPECT_EQ(Machine::Cel(r, 53).voorgrond, 7);
    }
    Pc.Print("x");
    EXPECT_EQ(Pc.beeld().Op(19, 68).voorgrond, 7) << "leaves light grey on black";
  }
}

}  // namespace
