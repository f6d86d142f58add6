/*
 * Counts `Spel.Tijd` down by timer events until `EenVraag` switches the timer off.
 */
#include "game/antwoordklok.h"

#include "console/pc.h"
#include "state/spel_toestand.h"

void KlokStarten() {
  Pc.TimerZetten(0.1, KlokTik);
  Pc.TimerAan();
  Spel.Tijd = 10;
}

void KlokTik() {
  Spel.Tijd = Spel.Tijd - 0.1F;
}
