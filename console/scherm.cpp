/*
 * Turns print calls into the cells of one Beeld. Text from the print methods goes through Print to
 * Zet, which fills a cell in the current colour and advances the output position. Print and
 * CursorNaar then copy that position into the Beeld and set the changed flag, which stays up until
 * Getoond.
 */
#include "console/scherm.h"

#include <algorithm>

namespace console {

std::string Beeld::Tekst(int rij, int van, int tot) const {
  std::string tekst;
  for (int kolom = van; kolom <= tot; ++kolom)
    tekst.push_back(static_cast<char>(Op(rij, kolom).teken));
  return tekst;
}

void Scherm::Kleur(int voorgrond, int achtergrond) {
  voorgrond_ = static_cast<std::uint8_t>(voorgrond & 31);
  achtergrond_ = static_cast<std::uint8_t>(achtergrond & 7);
}

void Scherm::Wissen() {
  beeld_.cellen.fill(Cel{' ', voorgrond_, achtergrond_});
  CursorNaar(1, 1, CursorStand::Ongewijzigd);
  gewijzigd_ = true;
}

void Scherm::CursorNaar(int rij, int kolom, CursorStand stand) {
  if (rij < 1 || rij > kRijen || kolom < 1 || kolom > kKolommen) ++buiten_;
  rij_ = std::clamp(rij, 1, kRijen);
  kolom_ = std::clamp(kolom, 1, kKolommen);
  if (stand != CursorStand::Ongewijzigd) beeld_.cursorZichtbaar = stand == CursorStand::Zichtbaar;
  beeld_.cursorRij = rij_;
  beeld_.cursorKolom = kolom_;
  gewijzigd_ = true;
}

void Scherm::Zet(std::uint8_t teken) {
  // The wrap waits for another character, so a text ending exactly at (25, 80) adds nothing to
  // buiten_.
  if (kolom_ > kKolommen) {
    if (rij_ == kRijen) {
      ++buiten_;
      return;
    }
    ++rij_;
    kolom_ = 1;
  }
  beeld_.Op(rij_, kolom_) = Cel{teken, voorgrond_, achtergrond_};
  ++kolom_;
}

void Scherm::Print(std::string_view cp437) {
  // At column 75 rest is 6: six characters fit, seven start on the next row.
  const int rest = kKolommen + 1 - kolom_;
  if (kolom_ > 1 && static_cast<int>(cp437.size()) > rest && rij_ < kRijen) {
    ++rij_;
    kolom_ = 1;
  }
  for (char teken : cp437) Zet(static_cast<std::uint8_t>(teken));
  beeld_.cursorRij = rij_;
  beeld_.cursorKolom = CursorKolom();
  gewijzigd_ = true;
}

void Scherm::PrintOp(int rij, int kolom, std::string_view cp437) {
  CursorNaar(rij, kolom, CursorStand::Verborgen);
  Print(cp437);
}

void Scherm::PrintGetal(long getal) {
  const std::string cijfers = std::to_string(getal < 0 ? -getal : getal);
  Print((getal < 0 ? "-" : " ") + cijfers + " ");
}

void Scherm::PrintOpgemaakt(std::string_view formaat, long getal) {
  const auto breedte = static_cast<std::size_t>(std::count(formaat.begin(), formaat.end(), '#'));
  const std::string tekst = std::to_string(getal);
  // The minus sign takes a column too: "###" gives " -5" for -5 and "%1234" for 1234.
  Print(tekst.size() > breedte ? "%" + tekst : std::string(breedte - tekst.size(), ' ') + tekst);
}

void Scherm::NieuweRegel() {
  // From row 25 this asks for row 26, which CursorNaar clamps back and counts in buiten_.
  CursorNaar(rij_ + 1, 1, CursorStand::Ongewijzigd);
}

}  // namespace console
