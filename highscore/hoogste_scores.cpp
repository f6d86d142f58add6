#include "highscore/hoogste_scores.h"

#include <utility>

#include "game/spel_toestand.h"
#include "highscore/hoogste_scores_tabel.h"
#include "highscore/score_bestand.h"

void HoogsteScoresLezen() {
  const int bestand = ScoreBestandOpenen();
  if (Spel.HighScoreFout != 0) {
    ScoreBestandSluiten(bestand);
    return;
  }
  for (int n = 1; n <= kHoogsteScoreRijen; ++n) RecordLezen(bestand, n);
  ScoreBestandSluiten(bestand);
}

void HoogsteScoresBijwerken() {
  if (Spel.HighScoreFout != 0) return;
  for (int k = 1; k <= Spel.AantalSpelers; ++k) {
    if (Spel.HoogsteScore[kHoogsteScoreRijen] < Spel.Score[k]) {
      Spel.HoogsteScore[kHoogsteScoreRijen] = Spel.Score[k];
      Spel.HoogsteNaam[kHoogsteScoreRijen] = TijdelijkeNaam;
      HoogsteScoresSorteren();
    }
  }
  HoogsteScoresTonen();
  const int bestand = ScoreBestandOpenen();
  if (Spel.HighScoreFout != 0) {
    ScoreBestandSluiten(bestand);
    return;
  }
  RecordsSchrijven(bestand);
  ScoreBestandSluiten(bestand);
  HoogsteScoresAfsluiten();
}

void HoogsteScoresSorteren() {
  for (int i = 1; i <= kHoogsteScoreRijen; ++i) {
    for (int j = i + 1; j <= kHoogsteScoreRijen; ++j) {
      if (Spel.HoogsteScore[j] > Spel.HoogsteScore[i]) {
        std::swap(Spel.HoogsteScore[i], Spel.HoogsteScore[j]);
        std::swap(Spel.HoogsteNaam[i], Spel.HoogsteNaam[j]);
      }
    }
  }
}
