#include "game/antwoordklok.h"

#include "console/pc.h"
#include "state/spel_toestand.h"

void KlokStarten() {
  Pc.TimerZetten(0.1, KlokTik);
  Pc.TimerAan();
  // More time starts higher: from 20 and from 30 the single-precision steps of 0.1 also first
  // go below 0 at the 200th and the 300th event (from 40 only at the 401st).
  Spel.Tijd = 10.0F * static_cast<float>(Spel.TijdMaal);
}

void KlokTik() {
  Spel.Tijd = Spel.Tijd - 0.1F;
}
