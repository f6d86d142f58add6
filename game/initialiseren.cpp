#include "game/initialiseren.h"

#include "console/pc.h"
#include "content/provincies.h"
#include "highscore/hoogste_scores.h"
#include "state/spel_toestand.h"

void Initialiseren() {
  // The error trap is FoutAfhandeling, which every file operation calls when it fails: there is
  // nothing to install.
  Pc.Zaai(Pc.KlokSeconden());
  Spel.HighScoreFout = 0;
  for (int p = 1; p <= kAantalProvincies; ++p) Spel.ProvincieNaam[p] = kProvincieNamen[p];
  HoogsteScoresLezen();
  Spel.Einde = 0;
}
