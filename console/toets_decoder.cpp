#include "console/toets_decoder.h"

#include <curses.h>

#include "console/cp437.h"
#include "console/toetsen.h"

namespace console {
namespace {

// The PC scan code of an ncurses function key, or 0 when the PC keyboard has no such key.
unsigned char ScanCode(std::uint32_t code) {
  switch (code) {
    case KEY_UP:
      return 72;
    case KEY_DOWN:
      return 80;
    case KEY_LEFT:
      return 75;
    case KEY_RIGHT:
      return 77;
    case KEY_HOME:
      return 71;
    case KEY_END:
      return 79;
    case KEY_PPAGE:
      return 73;
    case KEY_NPAGE:
      return 81;
    case KEY_IC:
      return 82;
    case KEY_DC:
      return 83;
    case KEY_F(11):
      return 133;
    case KEY_F(12):
      return 134;
    default:
      break;
  }
  if (code >= KEY_F(1) && code <= KEY_F(10)) return static_cast<unsigned char>(58 + code - KEY_F0);
  return 0;
}

std::string Functietoets(std::uint32_t code) {
  if (code == KEY_ENTER) return kEnter;
  if (code == KEY_BACKSPACE) return kBackspace;
  const unsigned char scan = ScanCode(code);
  return scan == 0 ? kOnbekend : Uitgebreid(scan);
}

std::string Teken(std::uint32_t code) {
  if (code == '\r' || code == '\n') return kEnter;
  if (code == '\b' || code == 0x7F) return kBackspace;
  // Ctrl and a letter give their control code as on the PC; NUL cannot stand alone in the buffer.
  if (code == 0) return kOnbekend;
  if (code < 0x7F) return std::string(1, static_cast<char>(code));
  // A glyph typed from the control range (☺, ←, ♪) would read as Esc, Enter and the like:
  // CP437 shows those codes as pictures, but typing one must never work a key.
  const auto cp437 = NaarCp437(static_cast<char32_t>(code));
  if (!cp437 || *cp437 < 0x20 || *cp437 == 0x7F) return kOnbekend;
  return std::string(1, static_cast<char>(*cp437));
}

}  // namespace

std::string ToetsCode(bool functietoets, std::uint32_t code) {
  return functietoets ? Functietoets(code) : Teken(code);
}

}  // namespace console
