/*
 * Runs Fonkelen over and over on a headless screen and judges it by the cells it leaves behind:
 * where they lie, their colours and how often each place is hit. Building a Machine resets the
 * global Spel and couples Pc to a new screen, so a test builds it first and only then changes game
 * state.
 */
#include "screen/fonkelen.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "fonkel_vlak.h"
#include "machine.h"

namespace {

using console::Weergave;

// One ring in two notations: `ring` holds a first row or column and the distance to the last,
// `vlak` holds the last itself. In the first case 11 + 8 = 19 and 27 + 27 = 54.
struct RingGeval {
  const char* scherm;
  FonkelRing ring;
  FonkelVlak vlak;
};

// The rings of the player-count screen, the instructions question and the announcement.
const RingGeval kRingen[] = {
    {"aantal spelers", {11, 8, 27, 27, 13, 17, 32, 49}, {11, 19, 27, 54, 13, 17, 32, 49}},
    {"instructies", {14, 4, 25, 32, 15, 17, 27, 55}, {14, 18, 25, 57, 15, 17, 27, 55}},
    {"aankondiging", {11, 8, 28, 24, 13, 17, 33, 47}, {11, 19, 28, 52, 13, 17, 33, 47}},
};

TEST(Fonkelen, VultDeHeleRingEnRaaktHetBlokNooit) {
  for (const Weergave soort : {Weergave::Kleur, Weergave::Monochroom}) {
    for (const RingGeval& geval : kRingen) {
      SCOPED_TRACE(geval.scherm);
      Machine m(soort);
      for (int pass = 0; pass < 2000; ++pass) Fonkelen(geval.ring);
      EXPECT_TRUE(RingGevuld(geval.vlak));
      EXPECT_TRUE(KleurenVanDeRing(geval.vlak, soort == Weergave::Monochroom));
    }
  }
}

TEST(Fonkelen, MetMinderBewegingBlijftDeRingLeeg) {
  Machine m;
  Spel.MinderBeweging = 1;
  for (int pass = 0; pass < 2000; ++pass) Fonkelen(kRingen[0].ring);
  for (int rij = 1; rij <= 25; ++rij) EXPECT_EQ(Machine::Rij(rij), std::string(80, ' ')) << rij;
}

TEST(Fonkelen, LaatDeCursorVerborgen) {
  Machine m;
  // Made visible beforehand, so that a hidden cursor at the end is the work of Fonkelen.
  Pc.CursorNaar(1, 1, console::CursorStand::Zichtbaar);
  for (int pass = 0; pass < 10; ++pass) Fonkelen(kRingen[0].ring);
  EXPECT_FALSE(Pc.beeld().cursorZichtbaar);
}

// The end rows and columns of a ring are reached by half the draws of the others.
TEST(Fonkelen, RandenWordenHalfZoVaakGeraakt) {
  Machine m;
  const RingGeval& geval = kRingen[0];
  std::array<int, 26> perRij{};
  std::array<int, 81> perKolom{};
  for (int pass = 0; pass < 4000; ++pass) {
    // Wiped before each pass, so a cell counts once for every pass that hits it.
    Pc.SchermWissen();
    Fonkelen(geval.ring);
    for (int rij = 1; rij <= console::kRijen; ++rij) {
      for (int kolom = 1; kolom <= console::kKolommen; ++kolom) {
        if (!IsSchaduw(rij, kolom)) continue;
        ++perRij[rij];
        // These four rows lie above and below the block's rows 13 to 17, so the ring is open there
        // over its full width.
        if (rij == 11 || rij == 12 || rij == 18 || rij == 19) ++perKolom[kolom];
      }
    }
  }
  EXPECT_NEAR(static_cast<double>(perRij[11]) / perRij[12], 0.5, 0.1);
  EXPECT_NEAR(static_cast<double>(perRij[19]) / perRij[18], 0.5, 0.1);
  EXPECT_NEAR(static_cast<double>(perKolom[27]) / perKolom[28], 0.5, 0.1);
  EXPECT_NEAR(static_cast<double>(perKolom[54]) / perKolom[53], 0.5, 0.1);
}

TEST(FonkelKleur, MonochroomMaaktVanBlauwEnDonkergrijsLichtgrijs) {
  struct Geval {
    long getrokken;
    int monochroom;
  };
  // Only 1, 8 and 9 change, all to 7; 2 and 10 keep their value.
  const Geval gevallen[] = {{1, 7}, {2, 2}, {7, 7}, {8, 7}, {9, 7}, {10, 10}, {15, 15}};
  for (const Geval& geval : gevallen) {
    SCOPED_TRACE(geval.getrokken);
    {
      Machine m(Weergave::Monochroom);
      EXPECT_EQ(FonkelKleur(geval.getrokken), geval.monochroom);
    }
    {
      Machine m(Weergave::Kleur);
      EXPECT_EQ(FonkelKleur(geval.getrokken), geval.getrokken);
    }
  }
}

}  // namespace
