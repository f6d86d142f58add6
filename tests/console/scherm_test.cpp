/*
 * Prints to the 25 by 80 text screen through the global Pc and checks the cells, cursor, memory
 * and count of misses that result; the rounding helper is checked on its own. Printing starts at
 * the cursor, uses the current colours and moves the cursor on. Rows and columns count from 1.
 */
#include <gtest/gtest.h>

#include "console/afronden.h"
#include "machine.h"

using console::CursorStand;

TEST(Scherm, PrintGaatNaarRechtsEnEenTeLangeTekstBegintOpDeVolgendeRij) {
  Machine m;
  Pc.PrintOp(3, 75, "abc");
  EXPECT_EQ(Machine::Rij(3, 75, 77), "abc");
  EXPECT_EQ(Pc.CursorKolom(), 78);
  Pc.Print("defg");  // 4 characters, 3 columns left: the whole text goes to row 4
  EXPECT_EQ(Machine::Rij(3, 78, 80), "   ");
  EXPECT_EQ(Machine::Rij(4, 1, 4), "defg");
  EXPECT_EQ(Pc.CursorRij(), 4);
  EXPECT_EQ(Pc.CursorKolom(), 5);
}

TEST(Scherm, EenVolleRijGaatVerderOpDeVolgendeEnNietsSchuiftVoorbijDeLaatsteCel) {
  Machine m;
  Pc.PrintOp(24, 1, std::string(79, 'x'));
  EXPECT_EQ(Machine::Cel(24, 80).teken, ' ');  // column 80 of row 24 is not written
  Pc.PrintOp(25, 1, std::string(80, 'y') + "z");
  EXPECT_EQ(Machine::Rij(25), std::string(80, 'y'));
  EXPECT_EQ(Machine::Rij(1, 1, 1), " ");  // the "z" is dropped, nothing scrolled
  // Had the screen scrolled, the x would have moved up to row 23 and a y would stand here.
  EXPECT_EQ(Machine::Rij(24, 1, 1), "x");
}

TEST(Scherm, PrintGebruiktDeGeldendeKleurEnWissenVultErMee) {
  Machine m;
  Pc.Kleur(31, 1);
  Pc.PrintOp(5, 5, "A");
  EXPECT_EQ(Machine::Cel(5, 5), (console::Cel{'A', 31, 1}));
  Pc.Kleur(0, 7);
  Pc.SchermWissen();
  // The far corner shows that clearing fills the whole screen with the current colours, not with
  // the defaults.
  EXPECT_EQ(Machine::Cel(25, 80), (console::Cel{' ', 0, 7}));
  EXPECT_EQ(Pc.CursorRij(), 1);
  EXPECT_EQ(Pc.CursorKolom(), 1);
}

TEST(Scherm, GetallenVerschijnenZoalsDePcZeAfdrukte) {
  // A plain number gets a space or minus sign in front and a space behind. In a format # stands
  // for one position, the number is right-aligned and a minus sign takes a position too; 123 does
  // not fit in ## and is printed whole after a percent sign.
  struct Geval {
    const char* formaat;  // nullptr: print number
    long getal;
    const char* verwacht;
  } gevallen[] = {
      {nullptr, 1, " 1 "},        {nullptr, -12, "-12 "},
      {nullptr, 0, " 0 "},        {"##", 1, " 1"},
      {"##", 12, "12"},           {"######", 0, "     0"},
      {"######", 1230, "  1230"}, {"#######", 120, "    120"},
      {"##", 123, "%123"},        {"######", -5, "    -5"},
  };
  for (const auto& g : gevallen) {
    Machine m;
    Pc.CursorNaar(1, 1, CursorStand::Verborgen);
    if (g.formaat) {
      Pc.PrintOpgemaakt(g.formaat, g.getal);
    } else {
      Pc.PrintGetal(g.getal);
    }
    EXPECT_EQ(Machine::Rij(1, 1, static_cast<int>(std::string(g.verwacht).size())), g.verwacht)
        << g.getal;
  }
}

TEST(Scherm, NieuweRegelGaatNaarKolomEenVanDeVolgendeRijEnBlijftOpDeLaatsteRij) {
  Machine m;
  Pc.PrintOp(18, 10, "x");
  Pc.NieuweRegel();
  EXPECT_EQ(Pc.CursorRij(), 19);
  EXPECT_EQ(Pc.CursorKolom(), 1);
  Pc.CursorNaar(25, 40, CursorStand::Ongewijzigd);
  Pc.NieuweRegel();
  EXPECT_EQ(Pc.CursorRij(), 25);
}

TEST(Scherm, CursorIsAlleenZichtbaarAlsErOmGevraagdWordt) {
  Machine m;
  Pc.CursorNaar(14, 30, CursorStand::Zichtbaar);
  EXPECT_TRUE(Pc.beeld().cursorZichtbaar);
  Pc.PrintOp(1, 1, "x");  // print at hides it
  EXPECT_FALSE(Pc.beeld().cursorZichtbaar);
  Pc.CursorNaar(2, 2, CursorStand::Zichtbaar);
  // Moves the cursor but keeps the visibility set by the call before.
  Pc.CursorNaar(3, 3, CursorStand::Ongewijzigd);
  EXPECT_TRUE(Pc.beeld().cursorZichtbaar);
  EXPECT_EQ(Pc.beeld().cursorRij, 3);
}

TEST(Afronden, HelftenGaanNaarDeEvenBuur) {
  struct {
    double waarde;
    long verwacht;
  } gevallen[] = {{0.5, 0},   {1.5, 2},  {2.5, 2},  {14.5, 14}, {15.5, 16},
                  {80.5, 80}, {-0.5, 0}, {1.49, 1}, {1.51, 2}};
  for (const auto& g : gevallen) EXPECT_EQ(console::Afronden(g.waarde), g.verwacht) << g.waarde;
}

TEST(Geheugen, AlleenHetEigenTekstgeheugenVanHetBeeldschermAntwoordt) {
  for (auto soort : {console::Weergave::Kleur, console::Weergave::Monochroom}) {
    Machine m(soort);
    Pc.PrintOp(1, 1, "H");
    // Text memory lies at segment B000 on a monochrome display and at B800 on a colour one; the
    // segment that is not in use reads as FF.
    const bool mono = soort == console::Weergave::Monochroom;
    EXPECT_EQ(Pc.LeesGeheugen(0xB000, 0), mono ? 'H' : 0xFF);
    EXPECT_EQ(Pc.LeesGeheugen(0xB800, 0), mono ? 0xFF : 'H');
  }
}

TEST(Scherm, TeltElkePositieEnElkTekenDatBuitenHetSchermValt) {
  struct {
    const char* naam;
    void (*stap)();
    // A bad position counts once, lost characters one by one: from column 79, a and b of "abcd"
    // fit and c and d are lost, giving 2.
    long buiten;
  } gevallen[] = {
      {"row 1 to 25, column 1 to 80", [] { Pc.PrintOp(25, 80, "x"); }, 0},
      {"a text that wraps onto the next row", [] { Pc.PrintOp(3, 79, "abc"); }, 0},
      {"row 0", [] { Pc.CursorNaar(0, 5, CursorStand::Ongewijzigd); }, 1},
      {"column 81", [] { Pc.PrintOp(5, 81, "x"); }, 1},
      {"past (25, 80)", [] { Pc.PrintOp(25, 79, "abcd"); }, 2},
      {"a new line on row 25",
       [] {
         Pc.CursorNaar(25, 1, CursorStand::Ongewijzigd);
         Pc.NieuweRegel();
       },
       1},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    // A new Machine for each case starts the count at zero, so cases do not add up.
    Machine m;
    g.stap();
    EXPECT_EQ(Pc.BuitenHetScherm(), g.buiten);
  }
}
