/*
 * Draws one burst of sparkle per call and fits its colours to the display; it neither waits nor
 * erases earlier cells, so pacing is the caller's.
 */
#include "screen/fonkelen.h"

#include <string>

#include "console/afronden.h"
#include "console/cp437.h"
#include "console/pc.h"
#include "state/spel_toestand.h"

int FonkelKleur(long kleur) {
  if (Spel.SchermSegment == kMonochroom && (kleur < 2 || kleur == 8 || kleur == 9)) return 7;
  return static_cast<int>(kleur);
}

void Fonkelen(const FonkelRing& ring) {
  static const std::string kLichteSchaduw = console::Cp437("░");
  if (Spel.MinderBeweging != 0) return;  // less motion: no twinkling
  for (int keer = 0; keer < 15; ++keer) {
    const long rij = console::Afronden(ring.rijBasis + ring.rijBereik * Pc.Willekeurig());
    const long kolom = console::Afronden(ring.kolomBasis + ring.kolomBereik * Pc.Willekeurig());
    // A skipped cell still uses up one of the fifteen turns.
    if (rij >= ring.binnenBoven && rij <= ring.binnenOnder && kolom >= ring.binnenLinks &&
        kolom <= ring.binnenRechts) {
      continue;
    }
    // Rounding gives 1 and 15 half a step each, so they come up about half as often as the colours
    // between.
    Pc.Kleur(FonkelKleur(console::Afronden(1 + 14 * Pc.Willekeurig())), 0);
    Pc.PrintOp(static_cast<int>(rij), static_cast<int>(kolom), kLichteSchaduw);
  }
}
