/*
 * Reads a class's score table and changes it in child processes, because the work uses the globals
 * `Spel` and `Pc` and the current directory. Reading needs no child and takes the file's bytes
 * directly. A removal loads the table into `Spel`, shifts the rows and writes them back. A replay
 * hands its result over as text: Tekst packs it in the child and UitTekst unpacks it in the
 * server, so the two must agree on the layout.
 */
#include "server/klas_tabel.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "console/afspeler.h"
#include "console/pc.h"
#include "highscore/score_bestand.h"
#include "highscore/tabel_bytes.h"
#include "server/bestanden.h"
#include "state/spel_toestand.h"

namespace {

constexpr std::size_t kTabelBytes = 190;

// The game's alert for a table that fails waits for a key; in a child nobody types one, so the
// machine there has no input and the work ends at once (as a failure).
struct ZonderInvoer {
  // The one moment of the clock that attaching the machine reads.
  console::Opname leeg{
      console::Weergave::Kleur, "", {{console::Gebeurtenis::Soort::Tijd, 0, {}, 0}}};
  // Must be declared after `leeg`: members are built in order of declaration, and this one is
  // built from it.
  console::Afspeler apparaat{leeg, 0, nullptr};
  ZonderInvoer() {
    // Replaces whatever game state the child inherited at the fork.
    Spel = SpelToestand{};
    Pc.Koppel(apparaat);
  }
};

// Rows count from 1. For row 8, row 9 moves to 8 and 10 to 9, then row 10 is emptied; for row 10
// the loop does nothing and only the emptying remains.
void Verwijder(int rij) {
  for (int i = rij; i < kHoogsteScoreRijen; ++i) {
    Spel.HoogsteScore[i] = Spel.HoogsteScore[i + 1];
    Spel.HoogsteNaam[i] = Spel.HoogsteNaam[i + 1];
  }
  Spel.HoogsteScore[kHoogsteScoreRijen] = 0;
  Spel.HoogsteNaam[kHoogsteScoreRijen].clear();
}

// Layout: a line with four numbers, then exactly 190 table bytes if the game was played, then the
// reason up to the end. The table needs a fixed length because its bytes may include newlines and
// NULs, so no separator could mark its end.
std::string Tekst(const Naspeling& n) {
  char kop[96];
  std::snprintf(kop, sizeof kop, "%d %d %d %d\n", static_cast<int>(n.uitslag), n.aantalSpelers,
                static_cast<int>(n.score[1]), static_cast<int>(n.score[2]));
  std::string tabel = n.uitslag == Naspeling::Uitslag::Gespeeld ? n.tabel : "";
  if (!tabel.empty() || n.uitslag == Naspeling::Uitslag::Gespeeld) tabel.resize(kTabelBytes, '\0');
  return kop + tabel + n.reden;
}

Naspeling UitTekst(const std::string& tekst) {
  Naspeling n;
  int uitslag = 0;
  int s1 = 0;
  int s2 = 0;
  const std::size_t regel = tekst.find('\n');
  // The range test comes before the cast to the enum and takes TabelFout as its highest value; an
  // outcome added after it would be refused here.
  if (regel == std::string::npos ||
      std::sscanf(tekst.c_str(), "%d %d %d %d", &uitslag, &n.aantalSpelers, &s1, &s2) != 4 ||
      uitslag < 0 || uitslag > static_cast<int>(Naspeling::Uitslag::TabelFout)) {
    n.reden = "the replay broke";
    return n;
  }
  n.uitslag = static_cast<Naspeling::Uitslag>(uitslag);
  n.score = {0, s1, s2};
  const std::size_t tabel = n.uitslag == Naspeling::Uitslag::Gespeeld ? kTabelBytes : 0;
  n.tabel = tekst.substr(regel + 1, tabel);
  // substr throws when it starts past the end, so the start is capped at the length; a text cut
  // short then gives an empty reason.
  n.reden = tekst.substr(std::min(tekst.size(), regel + 1 + tabel));
  return n;
}

}  // namespace

std::string KlasTabel(const std::string& klasMap) {
  // A missing file, or one over 65536 bytes, gives 190 zero bytes; the resize also cuts a longer
  // file down.
  std::string tabel = BestandLezen(klasMap + "/LANDWIJ.HS", 1 << 16).value_or("");
  tabel.resize(kTabelBytes, '\0');
  return tabel;
}

bool RijVerwijderen(const std::string& klasMap, int rij) {
  if (rij < 1 || rij > kHoogsteScoreRijen) return false;
  // The outcome travels as a word because InKind carries text. A child that died gives no value,
  // which is unequal to "ja" and so counts as failure.
  const auto uit = InKind([&]() -> std::string {
    const ZonderInvoer machine;
    // Has to come before `bestand`, which is given no path. Only the child's current directory
    // changes.
    if (chdir(klasMap.c_str()) != 0) return "no";
    ScoreBestand bestand;
    if (bestand.Get() < 0 || AlleenLezen() || !RecordsLezen(bestand.Get())) return "no";
    Verwijder(rij);
    // Closing counts towards success too: if it fails, the removal is reported as failed.
    return RecordsSchrijven(bestand.Get()) && bestand.Sluiten() ? "ja" : "no";
  });
  return uit == "ja";
}

Naspeling KlasNaspelen(const std::string& klasMap, const console::Opname& opname, double zaad,
                       const KindGrenzen& grenzen) {
  // Inschrijven's result lives in the child's memory, which the server cannot see, so it is packed
  // into text there.
  const auto uit = InKind([&] { return Tekst(Inschrijven(opname, zaad, klasMap)); }, grenzen);
  if (!uit) {
    Naspeling n;
    n.reden = "the replay ran past its limits";
    return n;
  }
  return UitTekst(*uit);
}
