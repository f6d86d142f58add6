#include "highscore/hoogste_scores.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "highscore/hoogste_scores_tabel.h"
#include "highscore/score_bestand.h"
#include "state/spel_toestand.h"

namespace {

// The names typed for the waiting rows, in the order of `WachtendeRijen`, for each row asked;
// entry 0 unused.
using Namen = std::array<std::optional<std::string>, 3>;

void RijenLezen(int bestand) {
  for (int n = 1; n <= kHoogsteScoreRijen; ++n) RecordLezen(bestand, n);
}

// Each player's score that beats row 10 takes it, waiting for a name, and the table is sorted at
// once, before the next player is looked at.
void ScoresInvoeren() {
  for (int k = 1; k <= Spel.AantalSpelers; ++k) {
    if (Spel.HoogsteScore[kHoogsteScoreRijen] < Spel.Score[k]) {
      Spel.HoogsteScore[kHoogsteScoreRijen] = Spel.Score[k];
      Spel.HoogsteNaam[kHoogsteScoreRijen] = TijdelijkeNaam;
      HoogsteScoresSorteren();
    }
  }
}

// The names that the table screen gave the rows it asked, `NieuweRij` being those rows.
Namen GetypteNamen(const std::array<std::int16_t, 3>& NieuweRij) {
  Namen namen;
  for (int n = 1; n <= Spel.AantalSpelers; ++n) {
    if (NieuweRij[n] != 0) namen[n] = Spel.HoogsteNaam[NieuweRij[n]];
  }
  return namen;
}

// Gives the waiting rows the names typed, top row first, as the table screen did.
void NamenGeven(const Namen& namen) {
  const std::array<std::int16_t, 3> NieuweRij = WachtendeRijen();
  for (int n = 1; n <= Spel.AantalSpelers; ++n) {
    if (NieuweRij[n] != 0 && namen[n]) Spel.HoogsteNaam[NieuweRij[n]] = *namen[n];
  }
}

}  // namespace

void HoogsteScoresLezen() {
  const int bestand = ScoreBestandOpenen();
  if (Spel.HighScoreFout != 0) {
    ScoreBestandSluiten(bestand);
    return;
  }
  RijenLezen(bestand);
  ScoreBestandSluiten(bestand);
}

void HoogsteScoresBijwerken() {
  if (Spel.HighScoreFout != 0) return;
  ScoresInvoeren();
  const std::array<std::int16_t, 3> gevraagd = WachtendeRijen();
  HoogsteScoresTonen();
  const Namen namen = GetypteNamen(gevraagd);
  const int bestand = ScoreBestandOpenen();  // locked until it is closed
  if (Spel.HighScoreFout != 0) {
    ScoreBestandSluiten(bestand);
    return;
  }
  // Another game may have written the table since this one read it: this game's rows go into
  // the rows on disk now, by the same rules and with the names just typed. A table that could
  // not be read again is not written.
  RijenLezen(bestand);
  if (Spel.HighScoreFout == 0) {
    ScoresInvoeren();
    NamenGeven(namen);
    RecordsSchrijven(bestand);
  }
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
