// The stand-ins of the CP437 glyphs for a terminal whose character set lacks them.
#include "console/terminal/vervanging.h"

#include <gtest/gtest.h>

#include <string>

#include "console/cp437.h"

namespace console {
namespace {

// The CP437 code of a single glyph written in UTF-8. The cast keeps codes above 127 from turning
// negative where char is signed, and at() throws if the conversion gives nothing.
std::uint8_t Code(const char* glyph) {
  return static_cast<std::uint8_t>(Cp437(glyph).at(0));
}

TEST(Vervanging, ElkeCodeHeeftEenAfdrukbaarAsciiTeken) {
  // An int counter, since an 8-bit one would wrap from 255 to 0 and never end the loop.
  for (int code = 0; code < 256; ++code) {
    const char ascii = VervangingVan(static_cast<std::uint8_t>(code)).ascii;
    EXPECT_TRUE(ascii >= 0x20 && ascii < 0x7F) << "code " << code;
    if (code >= 0x20 && code < 0x7F) {
      EXPECT_EQ(ascii, code) << "printable ASCII is itself";
    }
  }
}

TEST(Vervanging, AsciiLijktOpDeGlyph) {
  struct Geval {
    const char* glyph;
    char ascii;
  };
  const Geval gevallen[] = {
      {"é", 'e'}, {"ë", 'e'}, {"Ç", 'C'}, {"ü", 'u'}, {"Ö", 'O'}, {"ñ", 'n'}, {"═", '='},
      {"─", '-'}, {"║", '|'}, {"│", '|'}, {"╔", '+'}, {"┼", '+'}, {"█", '#'}, {"░", '.'},
      {"▒", ':'}, {"▀", '"'}, {"▄", '_'}, {"→", '>'}, {"←", '<'}, {"↑", '^'}, {"↓", 'v'},
      {"°", 'o'}, {"±", '+'}, {"≤", '<'}, {"≥", '>'}, {"½", '/'}, {"ß", 'B'}, {"·", '.'},
  };
  for (const Geval& geval : gevallen) {
    EXPECT_EQ(VervangingVan(Code(geval.glyph)).ascii, geval.ascii) << geval.glyph;
  }
  EXPECT_EQ(VervangingVan(0).ascii, ' ');
  EXPECT_EQ(VervangingVan(0xFF).ascii, ' ') << "the no-break space";
}

TEST(Vervanging, LijnenEnBlokkenKomenUitDeLijntekenset) {
  struct Geval {
    const char* glyphs;
    char acs;
  };
  const Geval gevallen[] = {
      {"─═", 'q'},   {"│║", 'x'},   {"┌╔╒╓", 'l'}, {"┐╗╕╖", 'k'}, {"└╚╘╙", 'm'}, {"┘╝╛╜", 'j'},
      {"├╠╞╟", 't'}, {"┤╣╡╢", 'u'}, {"┬╦╤╥", 'w'}, {"┴╩╧╨", 'v'}, {"┼╬╪╫", 'n'}, {"░▒▓", 'a'},
      {"█", '0'},    {"▀", 'o'},    {"▄", 's'},    {"°", 'f'},    {"±", 'g'},    {"π", '{'},
  };
  for (const Geval& geval : gevallen) {
    // Cp437 gives one byte per glyph, so "┌╔╒╓" runs four checks: single, double and mixed corners
    // must all share 'l'.
    for (char code : Cp437(geval.glyphs)) {
      EXPECT_EQ(VervangingVan(static_cast<std::uint8_t>(code)).acs, geval.acs)
          << NaarUtf8(std::string(1, code));
    }
  }
  // Every line of the PC's box set has one.
  for (int code = 0xB3; code <= 0xDA; ++code) {
    EXPECT_NE(VervangingVan(static_cast<std::uint8_t>(code)).acs, 0) << "code " << code;
  }
  // An acs of 0 means that the line set has nothing for the glyph. The left and right half blocks
  // belong here, although the upper and lower ones do have an entry.
  for (const char* zonder : {"A", "é", "☺", "▌", "▐"}) {
    EXPECT_EQ(VervangingVan(Code(zonder)).acs, 0) << zonder;
  }
  // The flag sets the full block apart from the densest shade, which has to do without it.
  EXPECT_TRUE(VervangingVan(Code("█")).omgekeerd);
  EXPECT_FALSE(VervangingVan(Code("▓")).omgekeerd);
}

}  // namespace
}  // namespace console
