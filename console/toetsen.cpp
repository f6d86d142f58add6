#include "console/toetsen.h"

#include <string_view>

#include "console/cp437.h"

namespace console {

std::string Getypt(char32_t code) {
  if (code == '\r' || code == '\n') return kEnter;
  if (code == '\b' || code == 0x7F) return kBackspace;
  // NUL cannot stand alone in the buffer: it begins an extended key.
  if (code == 0) return kOnbekend;
  if (code < 0x7F) return std::string(1, static_cast<char>(code));
  // A glyph typed from the control range (☺, ←, ♪) would read as Esc, Enter and the like:
  // CP437 shows those codes as pictures, but typing one must never work a key.
  const auto cp437 = NaarCp437(code);
  if (!cp437 || *cp437 < 0x20 || *cp437 == 0x7F) return kOnbekend;
  return std::string(1, static_cast<char>(*cp437));
}

std::string MetAlt(unsigned char teken) {
  struct Rij {
    std::string_view toetsen;
    unsigned char eerste;  // the scan code of the first key of the row
  };
  static constexpr Rij kRijen[] = {
      {"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}, {"1234567890-=", 120}};
  const char klein = teken >= 'A' && teken <= 'Z' ? static_cast<char>(teken - 'A' + 'a')
                                                  : static_cast<char>(teken);
  for (const Rij& rij : kRijen) {
    const std::size_t plaats = rij.toetsen.find(klein);
    if (plaats != std::string_view::npos) {
      return Uitgebreid(static_cast<unsigned char>(rij.eerste + plaats));
    }
  }
  return kOnbekend;
}

}  // namespace console
