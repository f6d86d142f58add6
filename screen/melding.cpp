#include "screen/melding.h"

#include <string>

#include "console/pc.h"
#include "screen/speelscherm_indeling.h"
#include "state/spel_toestand.h"

using namespace speelscherm;

namespace {

// The bar's cells of a list row: a blank, the province name and blanks up to 16 cells, so that
// a bar has one width whatever the name.
std::string LijstVeld(int provincie) {
  const std::string& naam = Spel.ProvincieNaam[provincie];
  const std::size_t vulling = naam.size() < 15 ? 15 - naam.size() : 0;
  return " " + naam + std::string(vulling, ' ');
}

}  // namespace

void Melding(std::string tekst) {
  Pc.Kleur(15, 0);
  Pc.PrintOp(kMeldingRij, kMidden - static_cast<int>(tekst.size() / 2), tekst);
  Pc.NieuweRegel();
}

void MeldingWissen() {
  Pc.Kleur(15, 0);
  Pc.PrintOp(kMeldingRij, 1, std::string(kMeldingBreedte, ' '));
}

void ToonJuisteProvincie() {
  // Without a letter A-L there is no province to mark (and no list row to index).
  if (Spel.JuisteLetter.empty()) return;
  const int k = static_cast<unsigned char>(Spel.JuisteLetter[0]) - 64;
  if (k < 1 || k > kAantalProvincies) return;
  Pc.Kleur(0, 7);
  Pc.PrintOp(LijstRij(k), kBalkKolom, LijstVeld(k));
}

void ProvincieLijstHerstel() {
  for (int i = 1; i <= kAantalProvincies; ++i) {
    Pc.Kleur(7, 0);
    Pc.PrintOp(LijstRij(i), kPijlKolom, std::string(5, ' '));
    Pc.Kleur(7, 0);
    Pc.PrintOp(LijstRij(i), kBalkKolom, LijstVeld(i));
  }
}
