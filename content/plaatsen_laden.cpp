#include "content/plaatsen_laden.h"

#include "content/plaatsen.h"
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

void PlaatsenTabelLaden() {
  for (int blok = 1; blok <= kAantalNiveauBlokken; ++blok) Spel.NiveauAantal[blok] = 0;
  // The table runs from the smallest place up, so it fills the positions from the last down.
  const Plaats* plaats = PlaatsenTabel;
  for (int p = kAantalPlaatsen; p >= 1; --p, ++plaats) {
    Spel.PlaatsNaam[p] = plaats->naam;
    Spel.PlaatsProvincie[p] = plaats->provincie;
    ++Spel.NiveauAantal[NiveauBlok(plaats->grootte)];
  }
}
