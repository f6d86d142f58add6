/*
 * Pins the whole table at once, so that an index is a province number: slot 0 stays empty and 1 to
 * 12 hold the names.
 */
#include <gtest/gtest.h>

#include "content/provincies.h"

namespace {

TEST(ProvincieNamen, AreTheTwelveNamesInTheOrderOfTheirNumbers) {
  const std::array<std::string, 13> verwacht = {
      "",          "Groningen",     "Friesland",    "Drenthe  ", "Overijssel",    "Gelderland",
      "Utrecht",   "Noord-Holland", "Zuid-Holland", "Zeeland",   "Noord-Brabant", "Limburg",
      "Flevoland",
  };
  EXPECT_EQ(kProvincieNamen, verwacht);
  EXPECT_EQ(kProvincieNamen[3].size(), 9u);  // the two trailing blanks belong to the name
}

}  // namespace
