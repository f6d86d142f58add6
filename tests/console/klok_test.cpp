/*
 * Drives the clock, timer and screen through the global Pc and checks the outcome in ticks, about
 * 18.2 a second. A Machine is built before Pc is used, and its count starts at zero. Due timer
 * events run and a changed screen is shown during waits and key reads.
 */
#include <gtest/gtest.h>

#include "console/toetsen.h"
#include "machine.h"

using console::TicksNaarTijd;

TEST(Klok, WachtenDurenHeleTikken) {
  // Expected ticks are seconds times 18.2065, rounded: 0.5 s gives 9.10, so 9, and 3 s gives
  // 54.62, so 55.
  struct {
    double seconden;
    std::int64_t ticks;
  } gevallen[] = {{0.1, 2}, {0.5, 9}, {1, 18}, {2, 36}, {3, 55}, {4, 73}, {0, 0}};
  for (const auto& g : gevallen) {
    Machine m;
    Pc.Wacht(g.seconden);
    EXPECT_EQ(Pc.Ticks(), g.ticks) << g.seconden;
    EXPECT_EQ(m.apparaat.Nu(), TicksNaarTijd(static_cast<double>(g.ticks)));
  }
}

TEST(Klok, DeTiendenklokIsBijDeHonderdsteGebeurtenisVoorHetEerstOnderNul) {
  Machine m;
  float tijd = 10;
  int gebeurtenissen = 0;
  std::int64_t onderNul = -1;
  Pc.TimerZetten(0.1, [&] {
    // Float rounding error matters: exact tenths would reach 0 at event 100 and pass below it only
    // at event 101.
    tijd -= 0.1f;
    ++gebeurtenissen;
    if (tijd < 0 && onderNul < 0) onderNul = Pc.Ticks();
  });
  Pc.TimerAan();
  while (tijd >= 0) Pc.LeesToets();
  EXPECT_EQ(gebeurtenissen, 100);
  EXPECT_EQ(onderNul, 200);
}

TEST(Klok, DeTimerLooptAlleenOpGebeurtenispuntenEnUitzettenLaatEenOpenstaandeGebeurtenisVallen) {
  Machine m;
  int gebeurtenissen = 0;
  Pc.TimerZetten(0.1, [&] { ++gebeurtenissen; });
  Pc.TimerAan();
  Pc.Wacht(1);  // 18 ticks: events at 2, 4, ..., 18
  EXPECT_EQ(gebeurtenissen, 9);
  Pc.TimerUit();
  Pc.Wacht(1);
  EXPECT_EQ(gebeurtenissen, 9);
  Pc.TimerAan();  // the events that fell due meanwhile are gone
  Pc.Wacht(0.1);
  EXPECT_EQ(gebeurtenissen, 10);
}

TEST(Klok, InstellenBegintDeTellingOpnieuw) {
  Machine m;
  int gebeurtenissen = 0;
  Pc.TimerZetten(0.1, [&] { ++gebeurtenissen; });
  Pc.TimerAan();
  Pc.Geluid(0, 1);
  Pc.Wacht(1.0 / 18.2065);  // one tick: the first event is not due yet
  // Restarts the two-tick period at tick 1, so the event comes at tick 3, not 2.
  Pc.TimerZetten(0.1, [&] { ++gebeurtenissen; });
  Pc.Wacht(1.0 / 18.2065);
  EXPECT_EQ(gebeurtenissen, 0);
  Pc.Wacht(1.0 / 18.2065);
  EXPECT_EQ(gebeurtenissen, 1);
}

TEST(Beeld, HetSchermWordtOpGebeurtenispuntenAlleenGetoondAlsHetVeranderde) {
  Machine m;
  Pc.PrintOp(1, 1, "x");
  EXPECT_EQ(m.apparaat.AantalGetoond(), 0);
  Pc.LeesToets();
  EXPECT_EQ(m.apparaat.AantalGetoond(), 1);
  EXPECT_EQ(m.apparaat.Getoond().Op(1, 1).teken, 'x');
  Pc.LeesToets();
  Pc.Wacht(1);
  EXPECT_EQ(m.apparaat.AantalGetoond(), 1);
}

TEST(Klok, WachtTenzijEscEindigtAlsEenEscWachtEnLaatDieStaan) {
  Machine m;
  m.apparaat.ToetsOp(0.5, "x");
  Pc.WachtTenzijEsc(2);  // another key does not end it
  EXPECT_EQ(Pc.Ticks(), 36);
  m.apparaat.ToetsOp(2.5, console::kEsc);
  Pc.WachtTenzijEsc(2);
  // The wait stops at the key's own moment, tick 45.5, not on a whole tick.
  EXPECT_EQ(m.apparaat.Nu(), TicksNaarTijd(2.5 * 18.2065));
  EXPECT_EQ(Pc.LeesToets(), "x");
  EXPECT_EQ(Pc.LeesToets(), console::kEsc);
}
