// LANDWIJZER in the browser: the same game on the page's device; on a class's page ("?klas=")
// each game recorded for the class's server, which plays it again.
#include <cmath>
#include <cstdint>
#include <string>

#include "console/opnemer.h"
#include "console/pc.h"
#include "console/web/klas_pagina.h"
#include "console/web/web_apparaat.h"
#include "game/programma.h"
#include "game/spel_staat.h"
#include "state/spel_toestand.h"

namespace {

// The recorder in front of the page's device; it only passes everything on outside a class's game.
console::Opnemer* opnemer = nullptr;

SpelMomenten KlasMomenten() {
  SpelMomenten momenten;
  momenten.begint = [] {
    const double zaad = console::KlasBegin();
    if (std::isnan(zaad)) return;
    opnemer->Begin(zaad, SpelStaat());
    Pc.Koppel(*opnemer);
  };
  momenten.eindigt = [] {
    if (!opnemer->Neemt()) return;
    const std::string opname = opnemer->Einde();
    console::KlasEinde(opname, Spel.Afgebroken != 0);
  };
  return momenten;
}

}  // namespace

// The page's switches reach the game through these (exported by the web build's link options).
extern "C" {

// More time, from the page's switch: each answer's time times `maal` (1 to 3) from the next
// question on; any other value is the game's own time. A class's game records the change.
void lw_meer_tijd(int maal) {
  TijdMaalZetten(maal);
  if (opnemer != nullptr) opnemer->Instelling(Spel.TijdMaal);
}

// Less motion, as the reader's system asks (prefers-reduced-motion): the title holds still.
void lw_minder_beweging(int minder) {
  Spel.MinderBeweging = static_cast<std::int16_t>(minder != 0 ? 1 : 0);
}

// The players of the game being played, for the page's words (a one-player game has no second
// score to tell).
int lw_aantal_spelers() {
  return Spel.AantalSpelers;
}
}

int main() {
  console::WebApparaat apparaat;
  console::Opnemer klasOpnemer(apparaat);
  const bool klas = console::IsKlasPagina();
  if (klas) opnemer = &klasOpnemer;
  Pc.Koppel(klas ? static_cast<console::Apparaat&>(klasOpnemer) : apparaat);
  Programma(klas ? KlasMomenten() : SpelMomenten{});
  // Show the cleared screen before the page says the program has ended.
  Pc.Wacht(0);
  apparaat.Einde();
  return 0;
}
