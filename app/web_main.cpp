// LANDWIJZER in the browser: the same game on the page's device.
#include "console/pc.h"
#include "console/web/web_apparaat.h"
#include "game/programma.h"

int main() {
  console::WebApparaat apparaat;
  Pc.Koppel(apparaat);
  Programma();
  // Show the cleared screen before the page says the program has ended.
  Pc.Wacht(0);
  apparaat.Einde();
  return 0;
}
