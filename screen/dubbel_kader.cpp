/*
 * Prints a box of line-drawing characters row by row, blanking what lay inside it.
 */
#include "screen/dubbel_kader.h"

#include <string>

#include "console/cp437.h"
#include "console/pc.h"

void DubbelKader(int boven, int links, int breedte, int binnenRijen) {
  using console::Cp437;
  using console::Herhaal;
  // Both sides count in `breedte`, which must be at least 2. With `boven` 5 and `binnenRijen` 3
  // the sides fill rows 6-8 and the bottom edge is row 9.
  const int binnen = breedte - 2;
  Pc.PrintOp(boven, links, Cp437("╔") + Herhaal(Cp437("═"), binnen) + Cp437("╗"));
  for (int rij = boven + 1; rij <= boven + binnenRijen; ++rij) {
    Pc.PrintOp(rij, links,
               Cp437("║") + std::string(static_cast<std::size_t>(binnen), ' ') + Cp437("║"));
  }
  Pc.PrintOp(boven + binnenRijen + 1, links, Cp437("╚") + Herhaal(Cp437("═"), binnen) + Cp437("╝"));
}
