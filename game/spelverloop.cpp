/*
 * Decides whose turn it is and what an answer does to it, all in the shared `Spel`. SpelLus passes
 * and announces a turn, then VraagAfrekenen settles each question and either ends the turn or lets
 * it run on. Player entries count from 1.
 */
#include "game/spelverloop.h"

#include <string>

#include "console/pc.h"
#include "game/esc_controle.h"
#include "screen/aankondiging.h"
#include "screen/melding.h"
#include "screen/speelscherm.h"
#include "state/spel_toestand.h"

namespace {

constexpr int kGoedVoorNiveau = 10;  // right answers that complete a level

}  // namespace

void NieuwSpel() {
  Spel.Speler = 2;
  for (int p = 1; p <= 2; ++p) {
    Spel.Score[p] = 0;
    Spel.Kansen[p] = 0;
  }
  // With one player the second keeps 0 chances, so the test in SpelLus that both are out can still
  // end the game.
  for (int p = 1; p <= Spel.AantalSpelers; ++p) Spel.Kansen[p] = kKansenPerSpel;
  for (int p = 1; p <= 2; ++p) {
    Spel.GoedOpNiveau[p] = 0;
    Spel.Niveau[p] = 1;
  }
  // Place numbers start at 1, so 0 rules out no draw in KiesPlaats.
  Spel.LaatstGevraagd.fill(0);
}

void VolgendeSpeler() {
  ++Spel.Speler;
  if (Spel.Speler > Spel.AantalSpelers) Spel.Speler = 1;
}

void BeurtDoorgeven() {
  VolgendeSpeler();
  if (Spel.Kansen[Spel.Speler] == 0) VolgendeSpeler();
}

void PuntenErbij(std::int16_t punten) {
  Spel.Score[Spel.Speler] += punten;
  ScoresTekenen();
}

void BeurtBegin() {
  Spel.BeurtVoorbij = 0;
}

void BeurtAankondigen() {
  SpelerAankondiging();
  if (Spel.Afgebroken == 1) return;
  BeurtBegin();
  SpeelScherm();
}

void VraagAfrekenen() {
  const int p = Spel.Speler;
  if (Spel.Tijd < 0 || Spel.AntwoordGoed == 0) {
    Spel.BeurtVoorbij = 1;
  } else {
    ++Spel.GoedOpNiveau[p];
    if (Spel.GoedOpNiveau[p] >= kGoedVoorNiveau) {
      NiveauVolbracht();
      if (Spel.Afgebroken == 1) return;
    }
  }
  if (Spel.BeurtVoorbij == 1) {
    --Spel.Kansen[p];
    if (Spel.Kansen[p] == 0) SpelAfgelopen();
  }
}

void NiveauVolbracht() {
  const int p = Spel.Speler;
  // MB: the tune plays on while the message is shown.
  Pc.Muziek("T200 MB O3 L16 C N0 F N0 A N0 L8 >C N0 L16 <A N0 L2 >C");
  if (EscControle()) return;
  const std::string niveau = " " + std::to_string(Spel.Niveau[p]);  // the blank of its sign
  Melding("N I V E A U  " + niveau + "   V O L B R A C H T");
  Pc.Wacht(4);
  MeldingWissen();
  if (EscControle()) return;
  ++Spel.Niveau[p];
  Spel.GoedOpNiveau[p] = 0;
  // The turn is passed here because `BeurtVoorbij` is still 0: SpelLus stays in its question loop
  // and goes on with the new `Speler`.
  BeurtDoorgeven();
  BeurtAankondigen();
}
