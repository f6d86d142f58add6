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

// Rounds of reading and writing at most where the table cannot be kept safe, and of looking
// after a write where it can.
constexpr int kRondesZonderSlot = 10;
constexpr int kRondesNazien = 3;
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

// For each of this game's rows, how many rows like it the table as read now must hold once it is
// in: one more than it holds (two equal rows of one game, one more for the second).
std::vector<int> Nodig(const std::vector<Rij>& rijen) {
  std::vector<int> nodig;
  for (std::size_t i = 0; i < rijen.size(); ++i) {
    nodig.push_back(i > 0 && rijen[i].score == rijen[0].score && rijen[i].naam == rijen[0].naam
                        ? nodig[0] + 1
                        : Aantal(rijen[i]) + 1);
  }
  return nodig;
}

// Enters, by the rules of a new score, each of this game's rows that the table as read lacks
// (fewer like it than `nodig`, counted so that another game's row with the same name and score
// is not taken for this game's) and still beats row 10; whether any was missing.
bool OntbrekendeInvoeren(const std::vector<Rij>& rijen, const std::vector<int>& nodig) {
  bool ontbrak = false;
  for (std::size_t i = 0; i < rijen.size(); ++i) {
    const Rij& rij = rijen[i];
    if (Aantal(rij) >= nodig[i] || !(Spel.HoogsteScore[kHoogsteScoreRijen] < rij.score)) continue;
    Spel.HoogsteScore[kHoogsteScoreRijen] = rij.score;
    Spel.HoogsteNaam[kHoogsteScoreRijen] = rij.naam;
    HoogsteScoresSorteren();
    ontbrak = true;
  }
  return ontbrak;
}

// Reads the table again after it was written and sees that this game's rows are there; where
// one is not (another machine wrote its table over this one, or the write did not land), it goes
// in again and the table is written once more, a few times at most. True when the rows stood
// there at the last look.
bool Nazien(int bestand, const std::vector<Rij>& rijen, const std::vector<int>& nodig) {
  for (int ronde = 0; ronde < kRondesNazien; ++ronde) {
    if (!RecordsLezen(bestand)) return false;
    if (!OntbrekendeInvoeren(rijen, nodig)) return true;
    if (!RecordsSchrijven(bestand)) return false;
  }
  return false;
}

// Where the table cannot be kept safe (no lock, not even a lock file; or on a shared file system a
// read that must go through a cache that may hold another machine's old table), another game may
// write a table it read before this game's write just after it, and this game's rows would be
// gone. So the rows are written while they are missing, and looked for again a moment after each
// write, a bounded number of times. Whether a row stays cannot be known there: true only when
// nothing had to be written.
bool OnzekerBewaren(int bestand, const std::vector<Rij>& rijen, const std::vector<int>& nodig) {
  for (int ronde = 0;; ++ronde) {
    if (!OntbrekendeInvoeren(rijen, nodig)) return ronde == 0;
    if (ronde == kRondesZonderSlot || !RecordsSchrijven(bestand)) return false;
    // Another game's write of a table read before this one lands within this moment.
    console::Rusten(kBezinken);
    if (!RecordsLezen(bestand)) return false;
  }
}

// The rows on disk now, with this game's scores entered into them by the same rules and with
// the names just typed, go into the file, and are looked for there again; false when they did not
// stay. A table that could not be read again is not written.
bool Bewaren(int bestand, const Namen& namen, const std::vector<Rij>& rijen) {
  if (!RecordsLezen(bestand)) return false;
  const std::vector<int> nodig = Nodig(rijen);
  if (ZonderSlot() || CacheOnzeker()) return OnzekerBewaren(bestand, rijen, nodig);
  ScoresInvoeren();
  NamenGeven(namen);
  return RecordsSchrijven(bestand) && Nazien(bestand, rijen, nodig);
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
