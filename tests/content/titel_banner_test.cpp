/*
 * Checks the shape of the title banner without storing a copy of it. The first test fixes the size
 * and the permitted characters, the second the balance of full and half blocks, and the third
 * finds the letters again from the columns that hold ink.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "content/titel_banner.h"

namespace {

constexpr std::uint8_t kVol = 219, kOnderHelft = 220, kLinkerHelft = 221, kRechterHelft = 222,
                       kBovenHelft = 223;

TEST(TitelBanner, VijfRegelsVan78TekensUitBlokkenNaVijfSpaties) {
  ASSERT_EQ(TitelBanner.size(), 5u);
  for (const std::string& regel : TitelBanner) {
    ASSERT_EQ(regel.size(), 78u);
    EXPECT_EQ(regel.substr(0, 5), "     ");
    for (char c : regel) {
      // Where char is signed, 219 reads as -37 and would equal none of the block codes without
      // this cast.
      const auto teken = static_cast<std::uint8_t>(c);
      EXPECT_TRUE(teken == ' ' || teken == kVol || teken == kOnderHelft || teken == kLinkerHelft ||
                  teken == kRechterHelft || teken == kBovenHelft)
          << "code " << int(teken);
    }
  }
}

TEST(TitelBanner, DeMeesteStrekenZijnVolleBlokken) {
  int vol = 0, half = 0;
  for (const std::string& regel : TitelBanner) {
    for (char c : regel) {
      const auto teken = static_cast<std::uint8_t>(c);
      if (teken == kVol)
        ++vol;
      else if (teken != ' ')
        ++half;
    }
  }
  // Strictly more than double: beside 100 half blocks, 200 full ones fail and 201 pass.
  EXPECT_GT(vol, 2 * half);
}

// Ten letters, each a run of columns with ink in some line, two blank columns between them, the
// first in column 6 and nothing after the last.
TEST(TitelBanner, TienLettersMetTweeLegeKolommenErtussen) {
  std::vector<std::pair<int, int>> letters;  // first and last column of each letter
  for (int kolom = 1; kolom <= 78; ++kolom) {
    bool inkt = false;
    for (const std::string& regel : TitelBanner) inkt = inkt || regel[kolom - 1] != ' ';
    if (!inkt) continue;
    // Ink right after the last column widens the current letter. A letter ending in column 11 with
    // the next ink in 14 starts a new pair, and 14 - 11 - 1 gives the two blank columns.
    if (!letters.empty() && letters.back().second == kolom - 1) {
      letters.back().second = kolom;
    } else {
      letters.push_back({kolom, kolom});
    }
  }
  ASSERT_EQ(letters.size(), 10u);
  EXPECT_EQ(letters.front().first, 6);
  for (std::size_t i = 1; i < letters.size(); ++i) {
    EXPECT_EQ(letters[i].first - letters[i - 1].second - 1, 2) << "before letter " << i + 1;
  }
}

}  // namespace
