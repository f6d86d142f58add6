/*
 * Checks the screen set-up and the program's start and exit on the headless machine. Keys are
 * queued beforehand, then the screen cells, the loaded names and the recorded tones are inspected.
 */
#include <gtest/gtest.h>

#include "console/toetsen.h"
#include "game/programma.h"
#include "highscore/tijdelijke_map.h"
#include "machine.h"
#include "screen/scherm_instellen.h"

TEST(SchermInstellen, VindtDeSoortBeeldschermEnLaatEenGewistSchermAchter) {
  for (auto soort : {console::Weergave::Kleur, console::Weergave::Monochroom}) {
    Machine m(soort);
    // Cleared first, so a segment left by an earlier run cannot satisfy the check below.
    Spel.SchermSegment = 0;
    m.apparaat.Toets("x");  // typed before the program started
    SchermInstellen();
    EXPECT_EQ(Spel.SchermSegment, soort == console::Weergave::Monochroom ? 0xB000 : 0xB800);
    EXPECT_FALSE(Pc.ToetsWacht());
    EXPECT_FALSE(Pc.beeld().cursorZichtbaar);
    for (const auto& cel : Pc.beeld().cellen) EXPECT_EQ(cel, (console::Cel{' ', 7, 0}));
    // A character printed without choosing colours shows that the light grey on black is also the
    // colour for later output, not just that of the cleared cells.
    Pc.PrintOp(25, 1, "x");
    EXPECT_EQ(Machine::Cel(25, 1), (console::Cel{'x', 7, 0}));
  }
}

TEST(Programma, EscOpHetTitelschermEindigtMetHetSchermGewistInLichtgrijsOpZwart) {
  TijdelijkeMap map;  // the program reads LANDWIJ.HS from where it runs
  Machine m;
  // The key is typed two seconds in, when the title is waiting; keys typed before the start are
  // dropped by the set-up.
  m.apparaat.ToetsOp(2, console::kEsc);
  Programma();
  EXPECT_EQ(Spel.Einde, 1);
  for (const auto& cel : Pc.beeld().cellen) EXPECT_EQ(cel, (console::Cel{' ', 7, 0}));
  EXPECT_EQ(Spel.ProvincieNaam[3], "Drenthe  ");
  EXPECT_EQ(Spel.PlaatsNaam[1], "Amsterdam");
}

TEST(Programma, ToetsenGetyptVoorDeStartGevenGeenToon) {
  TijdelijkeMap map;
  Machine m;
  m.apparaat.Toets("x");
  m.apparaat.ToetsOp(2, console::kEsc);
  Programma();
  EXPECT_TRUE(m.apparaat.Klanken().empty());
}
