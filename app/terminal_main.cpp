// LANDWIJZER: in which province lies this place?
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

#include "console/pc.h"
#include "console/terminal/signalen.h"
#include "console/terminal/terminal.h"
#if LANDWIJZER_ALSA
#include "console/sound/alsa_geluidskaart.h"
#endif
#include "app/opdrachtregel.h"
#include "game/programma.h"
#include "state/spel_toestand.h"

namespace {

// The whole run on the terminal: gives 0 after Esc on the title screen, 1 without a usable
// terminal; a signal that ended the game, or the wait for the terminal at the start, is left in
// `signaal`. Every destructor has run when it returns, so the terminal and the sound card are
// given back.
int Spelen([[maybe_unused]] bool stil, int& signaal) {
  try {
    std::string reden;
    std::unique_ptr<console::Terminal> terminal = console::Terminal::Openen(reden);
    if (!terminal) {
      std::fprintf(stderr, "landwijzer: %s\n", reden.c_str());
      return 1;
    }
#if LANDWIJZER_ALSA
    if (!stil) terminal->ZetGeluidskaart(console::AlsaGeluidskaartOpenen());
#endif
    Pc.Koppel(*terminal);
    Programma();
    // Show the cleared screen before the terminal is handed back.
    Pc.Wacht(0);
  } catch (const console::Beeindigd& beeindigd) {
    signaal = beeindigd.signaal;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  const Opdrachtregel regel =
      LeesOpdrachtregel(std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)));
  switch (regel.opdracht) {
    case Opdracht::Hulp:
      std::fputs(Gebruik().c_str(), stdout);
      return 0;
    case Opdracht::Versie:
      std::fputs(Versie().c_str(), stdout);
      return 0;
    case Opdracht::Fout:
      std::fputs(regel.melding.c_str(), stderr);
      return 2;
    case Opdracht::Spelen:
      break;
  }
  Spel.TijdMaal = static_cast<std::int16_t>(regel.tijd);
  int signaal = 0;
  const int status = Spelen(regel.stil, signaal);
  if (signaal != 0) console::EindigMet(signaal);
#if LANDWIJZER_ALSA
  // A sound thread left behind in a card that hangs may still be inside ALSA: the process ends
  // without the destructors of static objects, which it could be using.
  if (console::GeluidsdraadAchtergelaten()) {
    std::fflush(nullptr);
    _exit(status);
  }
#endif
  return status;
}
