/*
 * Checks that conversions between CP437, Unicode and UTF-8 agree in both directions.
 */
#include "console/cp437.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(Cp437, ElkeCodeHeeftEenGlyphEnKomtTerug) {
  for (int code = 1; code < 256; ++code) {
    const auto terug = console::NaarCp437(console::Unicode(static_cast<std::uint8_t>(code)));
    ASSERT_TRUE(terug) << code;
    EXPECT_EQ(*terug, code);
  }
  EXPECT_EQ(console::Unicode(0x01), U'☺');
  EXPECT_EQ(console::Unicode(0x1B), U'←');
  EXPECT_EQ(console::Cp437("╔═é░█"), "\xC9\xCD\x82\xB0\xDB");
  EXPECT_EQ(console::NaarUtf8("\xC9\xCD\x82"), "╔═é");
  // A glyph without a code gives an empty result here, but an exception for whole text.
  EXPECT_FALSE(console::NaarCp437(U'€'));
  EXPECT_THROW(console::Cp437("€"), std::invalid_argument);
}
