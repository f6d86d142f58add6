#include "highscore/fout_afhandeling.h"

#include "console/pc.h"
#include "state/spel_toestand.h"

void FoutAfhandeling(std::int16_t foutNummer) {
  if (Spel.HighScoreFout == 1) return;
  switch (foutNummer) {
    case kBestandNietGevonden:
    case kSchijfVol:
    case kToegangGeweigerd:
    case kSchijfNietGereed:
    case kSchijfMediumFout:
    case kBestandInGebruik:
      break;
    default:
      return;
  }
  Spel.HighScoreFout = 1;
  Pc.Kleur(15, 0);
  Pc.PrintOp(22, 21, "HIGH-SCORES KUNNEN NIET BEHANDELD WORDEN");
  Pc.PrintOp(23, 26, "DRUK OP EEN WILLEKEURIGE TOETS");
  Pc.BufferLegen();
  // The key that ends the wait stays in the buffer for the next read.
  while (!Pc.ToetsWacht()) {
  }
}
