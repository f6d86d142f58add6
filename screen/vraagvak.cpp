/*
 * Draws and wipes the question box, the answer field and the arrow, writing straight to the shared
 * `Pc` at the positions of the layout header.
 */
#include "screen/vraagvak.h"

#include <string>

#include "console/cp437.h"
#include "console/pc.h"
#include "screen/dubbel_kader.h"
#include "screen/speelscherm_indeling.h"

using namespace speelscherm;

void VraagTonen(const std::string& naam) {
  Pc.Kleur(15, 0);
  DubbelKader(kVraagBoven, kVraagLinks, kVraagBreedte, 3);
  // One column is counted per byte: a name of 5 starts at 19 - 2 = 17 and fills columns 17 to 21.
  Pc.PrintOp(kPlaatsRij, kMidden - static_cast<int>(naam.size()) / 2, naam);
  DubbelKader(kAntwoordBoven, kVraagLinks, kVraagBreedte, 1);
  Pc.Kleur(7, 0);
  Pc.PrintOp(kPromptRij, kPromptKolom, "Kies de provincie:");
}

void AntwoordVeldOpenen() {
  Pc.Kleur(15, 0);
  Pc.CursorNaar(kPromptRij, kAntwoordKolom, console::CursorStand::Zichtbaar);
}

void AntwoordTonen(const std::string& antwoord) {
  Pc.Kleur(15, 0);
  Pc.CursorNaar(kPromptRij, kAntwoordKolom, console::CursorStand::Verborgen);
  Pc.Print(antwoord);
}

void PijlTonen(const std::string& letter) {
  Pc.Kleur(15, 0);
  // `letter` must hold a capital: "A" is 65, so 65 - 64 = 1 and the arrow lands on row 8; "L"
  // gives 12 and row 19.
  Pc.PrintOp(LijstRij(letter[0] - 64), kPijlKolom, console::Cp437("════>"));
}

void AntwoordWissen() {
  Pc.Kleur(7, 0);
  Pc.PrintOp(kPromptRij, kAntwoordKolom, " ");
}

// Wipes 26 cells, columns 7 to 32, so the frame at 5 and 34 stays whole.
void PlaatsWissen() {
  // The inside of the box, less a column at each side.
  Pc.PrintOp(kPlaatsRij, kVraagLinks + 2, std::string(kVraagBreedte - 4, ' '));
}
