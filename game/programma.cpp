/*
 * Runs start-up once, then alternates title screen and game until `Einde` is set; an Esc travels
 * between the steps in the shared `Afgebroken`.
 */
#include "game/programma.h"

#include "console/pc.h"
#include "game/initialiseren.h"
#include "game/spel.h"
#include "game/spelverloop.h"
#include "highscore/hoogste_scores.h"
#include "screen/aantal_spelers.h"
#include "screen/instructies.h"
#include "screen/laadscherm.h"
#include "screen/scherm_instellen.h"
#include "screen/titelscherm.h"
#include "state/spel_toestand.h"

void Programma(const SpelMomenten& momenten) {
  SchermInstellen();
  Initialiseren();
  PlaatsenLaden();
  while (Spel.Einde == 0) {
    // An Esc in the previous game left this at 1, and EenSpel would skip its screens.
    Spel.Afgebroken = 0;
    TitelScherm();
    if (Spel.Einde == 1) break;
    if (momenten.begint) momenten.begint();
    EenSpel();
    if (momenten.eindigt) momenten.eindigt();
  }
  Pc.Kleur(7, 0);
  Pc.SchermWissen();
}

void EenSpel() {
  Instructies();
  if (Spel.Afgebroken == 0) KiesAantalSpelers();
  if (Spel.Afgebroken == 0) NieuwSpel();
  SpelLus();
  if (Spel.Afgebroken == 0) HoogsteScoresBijwerken();
}
