/*
 * Polls one key and latches Esc in `Spel.Afgebroken`, so later calls stay true without another
 * Esc.
 */
#include "game/esc_controle.h"

#include "console/pc.h"
#include "console/toetsen.h"
#include "state/spel_toestand.h"

bool EscControle() {
  if (Pc.LeesToets() == console::kEsc) Spel.Afgebroken = 1;
  return Spel.Afgebroken == 1;
}
