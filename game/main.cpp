// LANDWIJZER: in which province lies this place?
#include <clocale>
#include <cstdio>
#include <memory>
#include <string>

#include "console/pc.h"
#include "console/terminal.h"
#if LANDWIJZER_ALSA
#include "console/alsa_geluidskaart.h"
#endif
#include "game/programma.h"

int main() {
  std::setlocale(LC_ALL, "");
  std::string reden;
  std::unique_ptr<console::Terminal> terminal = console::Terminal::Openen(reden);
  if (!terminal) {
    std::fprintf(stderr, "landwijzer: %s\n", reden.c_str());
    return 1;
  }
#if LANDWIJZER_ALSA
  terminal->ZetGeluidskaart(console::AlsaGeluidskaartOpenen());
#endif
  Pc.Koppel(*terminal);
  Programma();
  // Show the cleared screen before the terminal is handed back.
  Pc.Wacht(0);
  return 0;
}
