/*
 * Replaces the middle of the screen with a two-line menu, waits for 1, 2 or Esc, and shows the
 * chosen line brighter for a moment. The outcome goes into `Spel`: the count, or the abort flag
 * with the old count left as it was.
 */
#include "screen/aantal_spelers.h"

#include <string>

#include "console/pc.h"
#include "console/toetsen.h"
#include "screen/fonkelen.h"
#include "screen/fout_piep.h"
#include "state/spel_toestand.h"

namespace {

// Rows 11-19 by columns 27-54 sparkle around the block of rows 13-17 by columns 32-49.
constexpr FonkelRing kKeuzeRing{11, 8, 27, 27, 13, 17, 32, 49};

const std::string kEenSpeler = "1. 1 SPELER";
const std::string kTweeSpelers = "2. 2 SPELERS";

bool IsKeuze(const std::string& toets) {
  return toets == "1" || toets == "2" || toets == console::kEsc;
}

}  // namespace

void KiesAantalSpelers() {
  // Rows 1-6 and 25 keep the previous screen's frame; column 80 of row 24 is not written.
  Pc.Kleur(7, 0);
  for (int rij = 7; rij <= 23; ++rij) Pc.PrintOp(rij, 1, std::string(80, ' '));
  Pc.PrintOp(24, 1, std::string(79, ' '));
  Pc.PrintOp(14, 35, kEenSpeler);
  Pc.NieuweRegel();
  Pc.PrintOp(16, 35, kTweeSpelers);
  Pc.NieuweRegel();
  Pc.Kleur(15, 0);
  Pc.PrintOp(24, 30, "Kies het aantal spelers");

  Pc.BufferLegen();
  std::string toets;
  // `toets` starts empty, which is no choice, so at least one key is read.
  while (!IsKeuze(toets)) {
    toets = Pc.LeesToets();
    if (!toets.empty() && !IsKeuze(toets)) FoutPiep();
    Fonkelen(kKeuzeRing);
  }
  if (toets == console::kEsc) {
    Spel.Afgebroken = 1;
    return;
  }
  // Only "1" or "2" gets here: '2' has code 50 and '0' has 48, which gives 2.
  Spel.AantalSpelers = static_cast<std::int16_t>(toets[0] - '0');

  // The menu was printed in colour 7 and the sparkles change the colour in force, so 15 is set
  // again.
  Pc.Kleur(15, 0);
  if (toets == "1") {
    Pc.PrintOp(14, 35, kEenSpeler);
  } else {
    Pc.PrintOp(16, 35, kTweeSpelers);
  }
  Pc.NieuweRegel();
  Pc.Wacht(1);
}
