// LANDWIJZER in the browser: the same game on the page's device.
#include <cstdint>

#include "console/pc.h"
#include "console/web/web_apparaat.h"
#include "game/programma.h"
#include "game/spel_staat.h"
#include "state/spel_toestand.h"

// The page's switches reach the game through these (exported by the web build's link options).
extern "C" {

// More time, from the page's switch: each answer's time times `maal` (1 to 3) from the next
// question on; any other value is the game's own time.
void lw_meer_tijd(int maal) {
  TijdMaalZetten(maal);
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
  Pc.Koppel(apparaat);
  Programma();
  // Show the cleared screen before the page says the program has ended.
  Pc.Wacht(0);
  apparaat.Einde();
  return 0;
}
