#include "game/programma.h"

#include "console/pc.h"
#include "content/aantal_spelers.h"
#include "content/instructies.h"
#include "content/plaatsen_laden.h"
#include "content/scherm_instellen.h"
#include "content/titelscherm.h"
#include "game/initialiseren.h"
#include "game/klok_en_niveaus.h"
#include "game/spel.h"
#include "game/spel_toestand.h"
#include "highscore/hoogste_scores.h"

void Programma() {
  SchermInstellen();
  Initialiseren();
  PlaatsenLaden();
  while (Spel.Einde == 0) {
    Spel.Afgebroken = 0;
    TitelScherm();
    if (Spel.Einde == 1) break;
    Instructies();
    if (Spel.Afgebroken == 0) KiesAantalSpelers();
    if (Spel.Afgebroken == 0) NieuwSpel();
    SpelLus();
    if (Spel.Afgebroken == 0) HoogsteScoresBijwerken();
  }
  Pc.Kleur(7, 0);
  Pc.SchermWissen();
}
