#include "screen/laadscherm.h"

#include <cstddef>

#include "console/pc.h"
#include "content/plaatsen_laden.h"
#include "content/titel_banner.h"

void PlaatsenLaden() {
  // In the colours in force: light grey, or bright white when the disk-error message is showing.
  for (std::size_t regel = 0; regel < TitelBanner.size(); ++regel) {
    Pc.PrintOp(5 + static_cast<int>(regel), 1, TitelBanner[regel]);
  }
  Pc.Kleur(31, 0);
  Pc.PrintOp(16, 32, "Even geduld......");

  PlaatsenTabelLaden();
  // Shown once it is complete: an event point that lets no time pass.
  Pc.Wacht(0);
}
