#include "screen/titelscherm.h"

#include <string>

#include "console/afronden.h"
#include "console/cp437.h"
#include "console/pc.h"
#include "console/toetsen.h"
#include "content/titel_banner.h"
#include "screen/fonkelen.h"
#include "screen/fout_piep.h"
#include "screen/provincie_kader.h"
#include "state/spel_toestand.h"

namespace {

const std::string kMakersRegel = " ZOR Software ";
constexpr int kRegelLengte = 14;
const std::string kBlok = console::Cp437("█");

bool IsGewoneToets(const std::string& toets) {
  return !toets.empty() && toets != " " && toets != console::kEsc;
}

// Prints the maker's line from column p of row 21, the part past column 80 wrapping to column 1.
void SchuifStap(int p) {
  const int w = std::min(81 - p, kRegelLengte);
  Pc.PrintOp(21, p, kMakersRegel.substr(0, static_cast<std::size_t>(w)));
  if (w < kRegelLengte) Pc.PrintOp(21, 1, kMakersRegel.substr(static_cast<std::size_t>(w)));
}

// Ten draws: a full block of the banner that a draw hits takes the drawn colour.
void Twinkelen() {
  for (int keer = 0; keer < 10; ++keer) {
    const long rij = console::Afronden(11 + 7 * Pc.Willekeurig());
    const long kolom = console::Afronden(1 + 80 * Pc.Willekeurig());
    const int kleur = FonkelKleur(console::Afronden(1 + 14 * Pc.Willekeurig()));
    if (kolom > console::kKolommen) continue;
    const int r = static_cast<int>(rij), k = static_cast<int>(kolom);
    if (Pc.SchermTeken(r, k) == static_cast<std::uint8_t>(kBlok[0])) {
      Pc.CursorNaar(r, k, console::CursorStand::Verborgen);
      Pc.Kleur(kleur, 0);
      Pc.Print(kBlok);
      Pc.Kleur(15, 0);
    }
  }
}

}  // namespace

void TitelScherm() {
  ProvincieKader();
  Pc.Kleur(15, 0);
  for (int i = 0; i < 5; ++i) Pc.PrintOp(10 + i, 1, TitelBanner[i]);
  Pc.Kleur(15, 0);
  const std::string regel = console::Herhaal(console::Cp437("═"), 80);
  Pc.PrintOp(20, 1, regel);
  Pc.PrintOp(22, 1, regel);
  Pc.PrintOp(24, 30, "Druk op de spatiebalk");
  Pc.Kleur(7, 0);
  Pc.PrintOp(25, 34, "[Esc] = Einde");
  Pc.Kleur(15, 0);
  int a = 15, b = 55;

  Pc.BufferLegen();
  std::string toets = Pc.LeesToets();
  while (toets != " ") {
    toets = Pc.LeesToets();
    if (IsGewoneToets(toets)) FoutPiep();
    while (IsGewoneToets(toets)) {
      toets = Pc.LeesToets();
      if (IsGewoneToets(toets)) FoutPiep();
    }
    if (toets == console::kEsc) {
      Spel.Einde = 1;
      return;
    }
    SchuifStap(a);
    SchuifStap(b);
    // Less motion: the maker's line stays where it first stands and the banner stays white; the
    // keys are read as often as ever.
    if (Spel.MinderBeweging == 0) {
      a = a % 80 + 1;
      b = b % 80 + 1;
    }
    // Esc ends the wait: the next read takes it and the program ends without a pause.
    Pc.WachtTenzijEsc(0.1);
    if (Spel.MinderBeweging == 0) Twinkelen();
  }
  Pc.Kleur(7, 0);
}
