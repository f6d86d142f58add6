#include "highscore/hoogste_scores.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/buiten_wachten.h"
#include "highscore/bestand_slot.h"
#include "highscore/hoogste_scores_tabel.h"
#include "highscore/score_bestand.h"
#include "state/spel_toestand.h"

namespace {

// Rounds of reading and writing at most where the file system gives no lock.
constexpr int kRondesZonderSlot = 10;
constexpr double kBezinken = 0.02;  // seconds between a write and the look after it

// The names typed for the waiting rows, in the order of `WachtendeRijen`, for each row asked;
// entry 0 unused.
using Namen = std::array<std::optional<std::string>, 3>;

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

// A row this game won, with the name typed for it.
struct Rij {
  std::int32_t score;
  std::string naam;
};

// The rows that the table screen asked names for, as they were given.
std::vector<Rij> GewonnenRijen(const std::array<std::int16_t, 3>& NieuweRij, const Namen& namen) {
  std::vector<Rij> rijen;
  for (int n = 1; n <= Spel.AantalSpelers; ++n) {
    if (NieuweRij[n] != 0 && namen[n])
      rijen.push_back({Spel.HoogsteScore[NieuweRij[n]], *namen[n]});
  }
  return rijen;
}

// How many rows of the table as read are `rij`: its score with its name as the file keeps it.
int Aantal(const Rij& rij) {
  std::string veld = rij.naam;
  veld.resize(kNaamLengte, ' ');
  int aantal = 0;
  for (int i = 1; i <= kHoogsteScoreRijen; ++i) {
    if (Spel.HoogsteScore[i] == rij.score && Spel.HoogsteNaam[i] == veld) ++aantal;
  }
  return aantal;
}

// Where the file system gives no lock, not even a lock file, another game may write a table it
// read before this game's write just after it, and this game's rows would be gone. So the rows
// on disk are read right before each write and again a moment after it: while fewer rows like
// one of this game's stand there than before it plus this game's own, it goes in by the rules of
// a new score and the table is written once more (counted, so that another game's row with the
// same name and score is not taken for this game's). Whether a row stays cannot be known without
// a lock: true only when nothing had to be written.
bool ZonderSlotBewaren(int bestand, const std::vector<Rij>& rijen) {
  std::vector<int> nodig;  // for each row: how many like it the table must hold
  for (int ronde = 0;; ++ronde) {
    if (!RecordsLezen(bestand)) return false;
    for (std::size_t i = 0; i < rijen.size() && ronde == 0; ++i) {
      nodig.push_back(i > 0 && rijen[i].score == rijen[0].score && rijen[i].naam == rijen[0].naam
                          ? nodig[0] + 1
                          : Aantal(rijen[i]) + 1);
    }
    bool ontbrak = false;
    for (std::size_t i = 0; i < rijen.size(); ++i) {
      const Rij& rij = rijen[i];
      if (Aantal(rij) >= nodig[i] || !(Spel.HoogsteScore[kHoogsteScoreRijen] < rij.score)) {
        continue;
      }
      Spel.HoogsteScore[kHoogsteScoreRijen] = rij.score;
      Spel.HoogsteNaam[kHoogsteScoreRijen] = rij.naam;
      HoogsteScoresSorteren();
      ontbrak = true;
    }
    if (!ontbrak) return ronde == 0;
    if (ronde == kRondesZonderSlot || !RecordsSchrijven(bestand)) return false;
    // Another game's write of a table read before this one lands within this moment.
    console::Rusten(kBezinken);
  }
}

// The rows on disk now, with this game's scores entered into them by the same rules and with
// the names just typed, go into the file; false when they did not reach it. A table that could
// not be read again is not written.
bool Bewaren(int bestand, const Namen& namen, const std::vector<Rij>& rijen) {
  if (ZonderSlot()) return ZonderSlotBewaren(bestand, rijen);
  if (!RecordsLezen(bestand)) return false;
  ScoresInvoeren();
  NamenGeven(namen);
  return RecordsSchrijven(bestand);
}

}  // namespace

void HoogsteScoresLezen() {
  ScoreBestand bestand;
  if (Spel.HighScoreFout != 0) {
    bestand.Sluiten();
    return;
  }
  // The ten in one read: the lock is held no longer than a read takes, however slow the mount.
  RecordsLezen(bestand.Get());
  bestand.Sluiten();
}

void HoogsteScoresBijwerken() {
  if (Spel.HighScoreFout != 0) return;
  ScoresInvoeren();
  const std::array<std::int16_t, 3> gevraagd = WachtendeRijen();
  HoogsteScoresTonen();
  const Namen namen = GetypteNamen(gevraagd);
  const std::vector<Rij> rijen = GewonnenRijen(gevraagd, namen);
  ScoreBestand bestand;  // locked until it is closed
  if (Spel.HighScoreFout != 0 || bestand.Get() < 0) {
    // Also a failure that is otherwise passed over (a directory in the file's place) is told:
    // the scores of this game are lost.
    NietBewaard();
    bestand.Sluiten();
    return;
  }
  if (AlleenLezen()) {
    // Read-only media: the table was shown as it can be read; a new row cannot be kept.
    bestand.Sluiten();
    if (!rijen.empty()) NietBewaard();
    HoogsteScoresAfsluiten();
    return;
  }
  // Another game may have written the table since this one read it.
  const bool bewaard = Bewaren(bestand.Get(), namen, rijen);
  if (!bestand.Sluiten() || !bewaard) NietBewaard();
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
