/*
 * Draws the frame from five rows that are converted to code page 437 at the first call and kept
 * for later ones.
 */
#include "screen/provincie_kader.h"

#include <string>

#include "console/cp437.h"
#include "console/pc.h"

void ProvincieKader() {
  using console::Cp437;
  using console::Herhaal;
  static const std::string kRijen[] = {
      Cp437("██") + Herhaal(Cp437("▀"), 73) + Cp437("██"),
      Cp437("█▒    Friesland     Groningen      Drenthe      Overijssel      Limburg    ▒█"),
      Cp437("█▒        Noord-Holland         Zuid-Holland          Noord-Brabant        ▒█"),
      Cp437("█▒       Flevoland         Zeeland        Utrecht         Gelderland       ▒█"),
      Cp437("██") + Herhaal(Cp437("▄"), 73) + Cp437("██"),
  };
  // Set before the clear, which fills the screen with the colour in force.
  Pc.Kleur(7, 0);
  Pc.SchermWissen();
  for (int rij = 1; rij <= 5; ++rij) Pc.PrintOp(rij, 1, kRijen[rij - 1]);
}
