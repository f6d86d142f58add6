// Stand-ins for the CP437 glyphs on a terminal whose character set lacks them (a locale that is
// not UTF-8): lines and blocks from the terminal's line-drawing set, everything else in plain
// ASCII, so that no byte of game text reaches such a terminal raw. Plain tables, no terminal.
#pragma once

#include <cstdint>

namespace console {

// How one CP437 glyph is drawn where the terminal cannot show it as itself.
struct Vervanging {
  char acs;        // its letter in the VT100 line-drawing set (as terminfo's acsc names it), or 0
  char ascii;      // a printable ASCII character, for a terminal without that line-drawing glyph
  bool omgekeerd;  // a full block: a blank in reverse video draws it exactly
};

// The stand-ins of CP437 code `code`; printable ASCII (0x20-0x7E) stands for itself.
Vervanging VervangingVan(std::uint8_t code);

}  // namespace console
