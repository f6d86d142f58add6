// The name editor under any keys. Input: the field's width (0-40), column and row, the length of
// the start text, its bytes, then the keys: a 0 byte and the byte after it are an extended key,
// every other byte one character; an Enter ends the keys. Whatever the keys, the cursor shows only
// in the field or just after it, the text never grows past the width, nothing outside the field
// changes but the blank a Backspace leaves right after it, and after Enter the field shows the
// text given back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/toetsen.h"
#include "eis.h"
#include "highscore/regel_invoer.h"
#include "machine.h"

namespace {

using console::CursorStand;

struct Invoer {
  int breedte = 0, kolom = 1, rij = 1;
  std::string begin;
  std::vector<std::string> toetsen;
};

Invoer Lees(const std::uint8_t* data, std::size_t size) {
  Invoer invoer;
  std::size_t i = 0;
  auto volgende = [&]() -> std::uint8_t { return i < size ? data[i++] : 0; };
  invoer.breedte = volgende() % 41;
  invoer.kolom = 1 + volgende() % (80 - invoer.breedte);
  invoer.rij = 1 + volgende() % 25;
  const int lengte = volgende() % (invoer.breedte + 1);
  for (int k = 0; k < lengte; ++k) invoer.begin.push_back(static_cast<char>(volgende()));
  while (i < size) {
    const auto byte = static_cast<char>(volgende());
    invoer.toetsen.push_back(byte == 0 ? std::string{'\0', static_cast<char>(volgende())}
                                       : std::string(1, byte));
  }
  invoer.toetsen.push_back(console::kEnter);
  return invoer;
}

// A screen of letters in many colours, so that any cell the editor touches shows.
void VulScherm() {
  for (int r = 1; r <= console::kRijen; ++r) {
    for (int k = 1; k <= console::kKolommen; ++k) {
      Pc.Kleur((r + k) % 16, k % 8);
      Pc.PrintOp(r, k, std::string(1, static_cast<char>('a' + (r * 80 + k) % 26)));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Invoer invoer = Lees(data, size);
  Machine m;
  VulScherm();
  const console::Beeld voor = Pc.beeld();
  // One key a clock tick, from the first tick on: the editor empties the buffer first.
  for (std::size_t k = 0; k < invoer.toetsen.size(); ++k)
    m.apparaat.ToetsOp(static_cast<double>(k + 1) / console::kTicksPerSeconde, invoer.toetsen[k]);
  const int eerste = invoer.kolom, laatste = invoer.kolom + invoer.breedte;
  m.apparaat.BijElkBeeld([&](const console::Beeld& scherm) {
    if (!scherm.cursorZichtbaar) return;
    Eis(scherm.cursorRij == invoer.rij, "the cursor stays on the field's row");
    Eis(scherm.cursorKolom >= eerste && scherm.cursorKolom <= laatste,
        "the cursor stays on positions 1 to width + 1");
  });
  Pc.Kleur(15, 0);
  Pc.CursorNaar(invoer.rij, invoer.kolom, CursorStand::Verborgen);

  std::string tekst;
  RegelInvoer(tekst, static_cast<std::int16_t>(invoer.breedte), invoer.begin);

  Eis(static_cast<int>(tekst.size()) <= invoer.breedte, "the text never grows past the width");
  Eis(Pc.BuitenHetScherm() == 0, "nothing is written outside the screen");
  const console::Beeld& na = Pc.beeld();
  for (int r = 1; r <= console::kRijen; ++r) {
    for (int k = 1; k <= console::kKolommen; ++k) {
      if (r == invoer.rij && k >= eerste && k < laatste) continue;
      // A Backspace blanks the cell after the text, which is the one after a full field.
      if (r == invoer.rij && k == laatste && na.Op(r, k) == console::Cel{' ', 15, 0}) continue;
      Eis(na.Op(r, k) == voor.Op(r, k), "nothing outside the field changes");
    }
  }
  std::string eind;
  for (const auto& toets : invoer.toetsen) {
    if (toets == console::kEnter || toets == console::kEsc) {
      eind = toets;
      break;
    }
  }
  if (eind == console::kEsc) {
    Eis(tekst == std::string(static_cast<std::size_t>(invoer.breedte), ' '), "Esc gives blanks");
    return 0;
  }
  std::string veld = tekst;
  veld.resize(static_cast<std::size_t>(invoer.breedte), ' ');
  Eis(na.Tekst(invoer.rij, eerste, laatste - 1) == veld, "the field shows the text, then blanks");
  for (int k = eerste; k < laatste; ++k)
    Eis(na.Op(invoer.rij, k).voorgrond == 15 && na.Op(invoer.rij, k).achtergrond == 0,
        "the field is drawn in the colour in force");
  Eis(!na.cursorZichtbaar && na.cursorRij == invoer.rij && na.cursorKolom == eerste,
      "after Enter the cursor is hidden on the field's first cell");
  return 0;
}
