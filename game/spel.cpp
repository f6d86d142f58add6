#include "game/spel.h"

#include "console/pc.h"
#include "game/antwoordklok.h"
#include "game/esc_controle.h"
#include "game/spelverloop.h"
#include "game/terugmelding.h"
#include "game/vraag.h"
#include "state/spel_toestand.h"

void SpelLus() {
  for (;;) {
    Pc.Zaai(Pc.KlokSeconden());
    BeurtDoorgeven();
    if (Spel.Afgebroken == 1) return;
    BeurtAankondigen();
    while (Spel.Afgebroken == 0 && Spel.BeurtVoorbij == 0) EenVraag();
    if ((Spel.Kansen[1] == 0 && Spel.Kansen[2] == 0) || Spel.Afgebroken == 1) return;
  }
}

void EenVraag() {
  KlokStarten();
  StelVraag(Spel.AntwoordGoed, Spel.JuisteLetter);
  // A tick that is due but not yet handled is dropped: the clock stands still from here on.
  Pc.TimerUit();
  if (Spel.Afgebroken == 1) return;
  Pc.Wacht(2);
  if (EscControle()) return;
  // The time-out is tested first: after it `AntwoordGoed` still holds the previous answer.
  if (Spel.Tijd < 0) {
    TijdIsOm();
  } else if (Spel.AntwoordGoed == 0) {
    FoutAntwoord();
  } else {
    GoedAntwoord();
  }
  if (Spel.Afgebroken == 1) return;
  VraagAfrekenen();
}
