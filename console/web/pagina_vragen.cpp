// What the page asks of the game once it runs, so that it restates none of it: the screen's size,
// the code page table the terminal draws through too, and the key codes as the terminal's decoder
// makes them. A key code goes to the page as its one character, or 256 and the scan code of an
// extended key, or -1 for no key of the game's.
#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/scherm.h"
#include "console/toetsen.h"

namespace {

int AlsCode(const std::string& toets) {
  const auto eerste = static_cast<unsigned char>(toets[0]);
  return toets.size() == 1 ? eerste : 256 + static_cast<unsigned char>(toets[1]);
}

// The keys with a name of their own, by the name a keydown event's `key` gives them.
struct GenoemdeToets {
  const char* naam;
  std::string toets;
};

const std::vector<GenoemdeToets>& GenoemdeToetsen() {
  static const std::vector<GenoemdeToets> kToetsen = {
      {"Enter", console::kEnter},         {"Backspace", console::kBackspace},
      {"Escape", console::kEsc},          {"Tab", console::kTab},
      {"ArrowUp", console::kOmhoog},      {"ArrowDown", console::kOmlaag},
      {"ArrowLeft", console::kLinks},     {"ArrowRight", console::kRechts},
      {"Home", console::kHome},           {"End", console::kEnd},
      {"PageUp", console::kPgUp},         {"PageDown", console::kPgDn},
      {"Insert", console::kIns},          {"Delete", console::kDel},
      {"F1", console::Functietoets(1)},   {"F2", console::Functietoets(2)},
      {"F3", console::Functietoets(3)},   {"F4", console::Functietoets(4)},
      {"F5", console::Functietoets(5)},   {"F6", console::Functietoets(6)},
      {"F7", console::Functietoets(7)},   {"F8", console::Functietoets(8)},
      {"F9", console::Functietoets(9)},   {"F10", console::Functietoets(10)},
      {"F11", console::Functietoets(11)}, {"F12", console::Functietoets(12)}};
  return kToetsen;
}

}  // namespace

extern "C" {

// The screen's size in cells, which the page draws and reads for a screen reader.
EMSCRIPTEN_KEEPALIVE int lw_rijen() {
  return console::kRijen;
}
EMSCRIPTEN_KEEPALIVE int lw_kolommen() {
  return console::kKolommen;
}

// The Unicode code point that shows CP437 code `code`.
EMSCRIPTEN_KEEPALIVE std::uint32_t lw_unicode(int code) {
  return console::Unicode(static_cast<std::uint8_t>(code));
}

// The name of the `i`-th key with a name of its own, or null past the last: the page reads
// them all once.
EMSCRIPTEN_KEEPALIVE const char* lw_toetsnaam(int i) {
  const auto& toetsen = GenoemdeToetsen();
  return i >= 0 && i < static_cast<int>(toetsen.size()) ? toetsen[i].naam : nullptr;
}

// The key code of the `i`-th key with a name of its own.
EMSCRIPTEN_KEEPALIVE int lw_toetsnaamcode(int i) {
  return AlsCode(GenoemdeToetsen().at(i).toets);
}

// Alt with the key that types ASCII `teken`, or -1 when the PC has no code for it.
EMSCRIPTEN_KEEPALIVE int lw_alt(int teken) {
  const std::string toets = console::MetAlt(static_cast<unsigned char>(teken));
  return toets == console::kOnbekend ? -1 : AlsCode(toets);
}

// The key of a typed character (as the terminal's decoder makes it).
EMSCRIPTEN_KEEPALIVE int lw_teken(std::uint32_t teken) {
  return AlsCode(console::Getypt(static_cast<char32_t>(teken)));
}
}
