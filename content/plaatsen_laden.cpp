#include "content/plaatsen_laden.h"

#include <cstddef>

#include "console/pc.h"
#include "content/plaatsen.h"
#include "content/titel_banner.h"
#include "state/spel_toestand.h"

namespace {

// The level block of a size value: the bounds are inclusive and tried from the smallest places
// up, the first that holds decides; past the last bound lies block 1.
int NiveauBlok(int grootte) {
  struct Grens {
    int tot;
    int blok;
  };
  static constexpr Grens kGrenzen[] = {{11, 10}, {13, 9}, {16, 8}, {20, 7}, {26, 6},
                                       {34, 5},  {46, 4}, {80, 3}, {200, 2}};
  for (const Grens& grens : kGrenzen) {
    if (grootte <= grens.tot) return grens.blok;
  }
  return 1;
}

}  // namespace

void PlaatsenLaden() {
  // In the colours in force: light grey, or bright white when the disk-error message is showing.
  for (std::size_t regel = 0; regel < TitelBanner.size(); ++regel) {
    Pc.PrintOp(5 + static_cast<int>(regel), 1, TitelBanner[regel]);
  }
  Pc.Kleur(31, 0);
  Pc.PrintOp(16, 32, "Even geduld......");

  for (int blok = 1; blok <= kAantalNiveauBlokken; ++blok) Spel.NiveauAantal[blok] = 0;
  // The table runs from the smallest place up, so it fills the positions from the last down.
  const Plaats* plaats = PlaatsenTabel;
  for (int p = kAantalPlaatsen; p >= 1; --p, ++plaats) {
    Spel.PlaatsNaam[p] = plaats->naam;
    Spel.PlaatsProvincie[p] = plaats->provincie;
    ++Spel.NiveauAantal[NiveauBlok(plaats->grootte)];
  }
  // Shown once it is complete: an event point that lets no time pass.
  Pc.Wacht(0);
}
