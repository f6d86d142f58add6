#include "console/toets_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include "console/toetsen.h"

namespace console {
namespace {

struct Geval {
  bool functietoets;
  std::uint32_t code;
  std::string verwacht;
};

TEST(ToetsDecoder, GeeftDeCodesVanHetToetsenbord) {
  const Geval gevallen[] = {
      // Enter, Backspace, Esc and Tab, however the terminal sends them.
      {false, '\r', kEnter},
      {false, '\n', kEnter},
      {true, KEY_ENTER, kEnter},
      {false, 8, kBackspace},
      {false, 127, kBackspace},
      {true, KEY_BACKSPACE, kBackspace},
      {false, 27, kEsc},
      {false, '\t', kTab},
      // Plain characters and Ctrl and a letter.
      {false, ' ', " "},
      {false, 'a', "a"},
      {false, 'L', "L"},
      {false, '~', "~"},
      {false, 1, "\x01"},
      // Extended keys: NUL and the PC scan code.
      {true, KEY_UP, kOmhoog},
      {true, KEY_DOWN, kOmlaag},
      {true, KEY_LEFT, kLinks},
      {true, KEY_RIGHT, kRechts},
      {true, KEY_HOME, kHome},
      {true, KEY_END, kEnd},
      {true, KEY_PPAGE, kPgUp},
      {true, KEY_NPAGE, kPgDn},
      {true, KEY_IC, kIns},
      {true, KEY_DC, kDel},
      {true, KEY_F(1), Uitgebreid(59)},
      {true, KEY_F(10), Uitgebreid(68)},
      {true, KEY_F(11), Uitgebreid(133)},
      {true, KEY_F(12), Uitgebreid(134)},
      // Characters typed in UTF-8 become their CP437 codes.
      {false, U'é', "\x82"},
      {false, U'ë', "\x89"},
      {false, U'Ä', "\x8E"},
      {false, U'ß', "\xE1"},
      {false, U'\u00A0', "\xFF"},
      // Keys the PC has no code for count as a key that types nothing.
      {false, 0, kOnbekend},
      {false, U'€', kOnbekend},
      {false, U'\u0085', kOnbekend},
      {true, KEY_F(13), kOnbekend},
      {true, KEY_BTAB, kOnbekend},
      {true, KEY_MOUSE, kOnbekend},
      // A glyph of the control range must not work as Esc, Enter, Backspace or Tab.
      {false, U'←', kOnbekend},
      {false, U'♪', kOnbekend},
      {false, U'◘', kOnbekend},
      {false, U'○', kOnbekend},
      {false, U'☺', kOnbekend},
      {false, U'⌂', kOnbekend},
  };
  for (const Geval& geval : gevallen) {
    EXPECT_EQ(ToetsCode(geval.functietoets, geval.code), geval.verwacht)
        << (geval.functietoets ? "function key " : "character ") << geval.code;
  }
}

}  // namespace
}  // namespace console
