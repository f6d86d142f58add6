/*
 * Checks the fixed table of 785 places and the game data that loading makes from it. The table
 * runs from the smallest size to the largest, and loading fills the positions the other way round,
 * so position 1 holds the largest place. The positions fall into ten adjoining blocks by size,
 * whose lengths end up in NiveauAantal. Each loading test first sets up a Machine, then calls
 * PlaatsenTabelLaden and reads the result from the shared Spel. Sizes of loaded places are looked
 * up in the table by name, which works only because names are unique.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <set>
#include <string>
#include <string_view>

#include "content/plaatsen.h"
#include "content/plaatsen_laden.h"
#include "machine.h"

namespace {

// The position of a loaded place, or 0 when no place has that name.
int Positie(std::string_view naam) {
  for (int p = 1; p <= kAantalPlaatsen; ++p) {
    if (Spel.PlaatsNaam[p] == naam) return p;
  }
  return 0;
}

// Looks the size up in the source table, not in the loaded data. An unknown name gives 0, which
// lies below the smallest size of 10 and so fails the range checks that use it.
int Grootte(std::string_view naam) {
  for (const Plaats& plaats : PlaatsenTabel) {
    if (plaats.naam == naam) return plaats.grootte;
  }
  return 0;
}

TEST(PlaatsenTabel, NamenZijnUniekEnBestaanUitDeToegestaneTekens) {
  std::set<std::string_view> gezien;
  for (const Plaats& plaats : PlaatsenTabel) {
    SCOPED_TRACE(std::string(plaats.naam));
    EXPECT_TRUE(gezien.insert(plaats.naam).second) << "twice in the table";
    EXPECT_GE(plaats.naam.size(), 3u);
    EXPECT_LE(plaats.naam.size(), 22u);
    for (char teken : plaats.naam) {
      const bool letter = (teken >= 'A' && teken <= 'Z') || (teken >= 'a' && teken <= 'z');
      EXPECT_TRUE(letter || teken == ' ' || teken == '\'' || teken == '-' || teken == '/')
          << "character " << int(teken);
    }
    EXPECT_GE(plaats.provincie, 1);
    EXPECT_LE(plaats.provincie, 12);
    EXPECT_GE(plaats.grootte, 10);
    EXPECT_LE(plaats.grootte, 3728);
  }
}

TEST(PlaatsenTabel, LooptOpGroottewaardeEnDaarnaOpDeTekencodesVanDeNaam) {
  // Starts at 1 because each entry is compared with the one before it; neighbours in order mean
  // the whole table is in order.
  for (std::size_t k = 1; k < std::size(PlaatsenTabel); ++k) {
    const Plaats& vorige = PlaatsenTabel[k - 1];
    const Plaats& deze = PlaatsenTabel[k];
    SCOPED_TRACE(std::string(vorige.naam) + " before " + std::string(deze.naam));
    ASSERT_LE(vorige.grootte, deze.grootte);
    // Unsigned bytes: an upper-case letter sorts before every lower-case one.
    if (vorige.grootte == deze.grootte) {
      // Strictly less, so the same name twice with one size fails here too.
      ASSERT_LT(vorige.naam, deze.naam);
    }
  }
  EXPECT_EQ(PlaatsenTabel[0].naam, "Aardenburg");
  EXPECT_EQ(PlaatsenTabel[0].provincie, 9);
  EXPECT_EQ(PlaatsenTabel[0].grootte, 10);
  // Stops the test before the entries at index 784 are read, which a shorter table would not have.
  ASSERT_EQ(std::size(PlaatsenTabel), 785u);
  EXPECT_EQ(PlaatsenTabel[784].naam, "Amsterdam");
  EXPECT_EQ(PlaatsenTabel[784].provincie, 7);
  EXPECT_EQ(PlaatsenTabel[784].grootte, 3728);
}

TEST(PlaatsenLaden, TeltDeNiveaublokken) {
  Machine m;
  Spel.NiveauAantal.fill(99);  // counts left from before are cleared, not added to
  PlaatsenTabelLaden();
  // The second load must replace the first: block 1 has to stay at 48 and not grow to 96.
  PlaatsenTabelLaden();
  const std::array<int, 10> verwacht = {48, 87, 82, 82, 82, 77, 90, 74, 81, 82};
  for (int blok = 1; blok <= 10; ++blok) {
    EXPECT_EQ(Spel.NiveauAantal[blok], verwacht[blok - 1]) << "block " << blok;
  }
}

TEST(PlaatsenLaden, ZetDeGrootstePlaatsVooraan) {
  Machine m;
  PlaatsenTabelLaden();
  struct Geval {
    int positie;
    std::string_view naam;
    int provincie;
  };
  // Besides both ends, the rows take the positions on either side of a block border: 48 and 49
  // between blocks 1 and 2, 135 and 136 between blocks 2 and 3.
  const Geval gevallen[] = {
      {1, "Amsterdam", 7},        {2, "Rotterdam", 8},     {48, "Voorburg", 8},
      {49, "Bergen op Zoom", 10}, {133, "Stadskanaal", 1}, {134, "Nijverdal", 4},
      {135, "Culemborg", 5},      {136, "Oegstgeest", 8},  {785, "Aardenburg", 9},
  };
  for (const Geval& geval : gevallen) {
    EXPECT_EQ(Spel.PlaatsNaam[geval.positie], geval.naam) << "position " << geval.positie;
    EXPECT_EQ(Spel.PlaatsProvincie[geval.positie], geval.provincie) << geval.naam;
  }
}

TEST(PlaatsenLaden, VultElkePositieAchterstevorenUitDeTabel) {
  Machine m;
  PlaatsenTabelLaden();
  // Entry k sits at index k - 1 and lands on position 786 - k: the first entry goes to 785 and the
  // last to 1.
  for (int k = 1; k <= 785; ++k) {
    ASSERT_EQ(Spel.PlaatsNaam[786 - k], PlaatsenTabel[k - 1].naam) << "entry " << k;
    ASSERT_EQ(Spel.PlaatsProvincie[786 - k], PlaatsenTabel[k - 1].provincie) << "entry " << k;
  }
}

TEST(PlaatsenLaden, ElkBlokHeeftZijnGroottewaardenOpZijnPosities) {
  Machine m;
  PlaatsenTabelLaden();
  struct Blok {
    int blok, eerste, laatste, kleinste, grootste;
  };
  const Blok blokken[] = {
      {1, 1, 48, 201, 3728}, {2, 49, 135, 81, 200},  {3, 136, 217, 47, 80}, {4, 218, 299, 35, 46},
      {5, 300, 381, 27, 34}, {6, 382, 458, 21, 26},  {7, 459, 548, 17, 20}, {8, 549, 622, 14, 16},
      {9, 623, 703, 12, 13}, {10, 704, 785, 10, 11},
  };
  // The position at which the next block must begin. Block 1 ends at 48, so block 2 has to start
  // at 49; this rules out gaps and overlaps, and the final value of 786 shows that all 785
  // positions were covered.
  int volgende = 1;
  for (const Blok& blok : blokken) {
    SCOPED_TRACE("block " + std::to_string(blok.blok));
    EXPECT_EQ(blok.eerste, volgende);
    EXPECT_EQ(blok.laatste - blok.eerste + 1, Spel.NiveauAantal[blok.blok]);
    for (int p = blok.eerste; p <= blok.laatste; ++p) {
      const int grootte = Grootte(Spel.PlaatsNaam[p]);
      EXPECT_GE(grootte, blok.kleinste) << Spel.PlaatsNaam[p];
      EXPECT_LE(grootte, blok.grootste) << Spel.PlaatsNaam[p];
    }
    volgende = blok.laatste + 1;
  }
  EXPECT_EQ(volgende, 786);
}

TEST(PlaatsenLaden, BlokgrenzenHorenBijHetBlok) {
  Machine m;
  PlaatsenTabelLaden();
  struct Geval {
    std::string_view naam;
    int grootte, eerste, laatste;
  };
  // Sizes right at the borders: 47 is the smallest that still belongs to block 3, and 46 the
  // largest of block 4. Likewise 13 tops block 9 and 11 tops block 10.
  const Geval gevallen[] = {
      {"Almkerk", 11, 704, 785},     // block 10
      {"Arkel", 13, 623, 703},       // block 9
      {"De Bilt", 46, 218, 299},     // block 4
      {"Bodegraven", 47, 136, 217},  // block 3
  };
  for (const Geval& geval : gevallen) {
    EXPECT_EQ(Grootte(geval.naam), geval.grootte) << geval.naam;
    // A name that was not loaded gives 0, which is below each lower bound and fails the check.
    const int p = Positie(geval.naam);
    EXPECT_GE(p, geval.eerste) << geval.naam;
    EXPECT_LE(p, geval.laatste) << geval.naam;
  }
}

TEST(PlaatsenLaden, PlaatsenDieNaarEenProvincieHetenHoudenHunEigenProvincie) {
  Machine m;
  PlaatsenTabelLaden();
  // These names are also names of provinces, yet the place keeps the number from its own table
  // entry: Zeeland lies in 10.
  EXPECT_EQ(Spel.PlaatsProvincie[Positie("Zeeland")], 10);
  EXPECT_EQ(Spel.PlaatsProvincie[Positie("Utrecht")], 6);
  EXPECT_EQ(Spel.PlaatsProvincie[Positie("Groningen")], 1);
}

TEST(PlaatsenLaden, ElkeProvincieHeeftHaarAantalPlaatsen) {
  Machine m;
  PlaatsenTabelLaden();
  std::array<int, 13> aantal{};
  // The province number is the index, so slot 0 has to stay empty, and at() throws on a number
  // above 12 instead of counting outside the array.
  for (int p = 1; p <= 785; ++p) ++aantal.at(Spel.PlaatsProvincie[p]);
  const std::array<int, 13> verwacht = {0, 32, 38, 35, 55, 100, 46, 105, 124, 36, 126, 80, 8};
  EXPECT_EQ(aantal, verwacht);
}

}  // namespace
