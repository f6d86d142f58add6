/*
 * Shows two messages about a player's turn: an announcement that waits for a key and an end notice
 * that leaves by itself. Both take the player from `Spel`. The announcement reports an abort
 * through `Spel.Afgebroken`, which it sets but never clears, so its caller has to look at that
 * flag.
 */
#include "screen/aankondiging.h"

#include <string>

#include "console/cp437.h"
#include "console/pc.h"
#include "console/toetsen.h"
#include "screen/fonkelen.h"
#include "screen/fout_piep.h"
#include "screen/provincie_kader.h"
#include "state/spel_toestand.h"

namespace {

// Rows 11-19 by columns 28-52 twinkle around the block of rows 13-17 by columns 33-47.
constexpr FonkelRing kAankondigingRing{11, 8, 28, 24, 13, 17, 33, 47};

}  // namespace

void SpelerAankondiging() {
  ProvincieKader();
  Pc.Kleur(15, 0);
  Pc.PrintOp(14, 36, "SPELER ");
  Pc.PrintOpgemaakt("##", Spel.Speler);
  Pc.PrintOp(16, 36, "NIVEAU ");
  Pc.PrintOpgemaakt("##", Spel.Niveau[Spel.Speler]);
  Pc.PrintOp(24, 30, "Druk op de spatiebalk");

  Pc.BufferLegen();
  std::string toets = Pc.LeesToets();
  while (toets != " ") {
    toets = Pc.LeesToets();
    // An empty read is no wrong key: it passes without a tone and the ring still twinkles.
    if (!toets.empty() && toets != " " && toets != console::kEsc) FoutPiep();
    if (toets == console::kEsc) {
      Spel.Afgebroken = 1;
      return;
    }
    Fonkelen(kAankondigingRing);
  }
}

void SpelAfgelopen() {
  const std::string schaduw = console::Cp437("░");
  ProvincieKader();
  Pc.Kleur(15, 0);
  Pc.PrintOp(12, 26, console::Herhaal(schaduw, 28));
  // The sides cover columns 26-27 and 52-53, so they meet the ends of the 28-cell edges, which run
  // from 26 to 53.
  for (int rij = 13; rij <= 17; ++rij) {
    Pc.PrintOp(rij, 26, schaduw + schaduw);
    Pc.PrintOp(rij, 52, schaduw + schaduw);
  }
  Pc.PrintOp(18, 26, console::Herhaal(schaduw, 28));
  Pc.PrintOp(14, 30, "SPELER ");
  Pc.PrintOpgemaakt("##", Spel.Speler);
  Pc.PrintOp(16, 30, "UW SPEL IS AFGELOPEN");
  Pc.Wacht(3);
}
