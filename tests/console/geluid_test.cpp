/*
 * Checks sound at two levels: the notes that `LeesMuziek` makes of a music string, and the tones
 * that reach the device when `Pc` plays. Each tone is queued behind the earlier ones, so the tests
 * compare its start with the device clock to tell whether the caller had to wait. Times are in
 * nanoseconds.
 */
#include <gtest/gtest.h>

#include "console/muziek.h"
#include "machine.h"

using console::Klank;
using console::TicksNaarTijd;

TEST(Wachtrij, TonenVolgenElkaarOpEnDeAanroeperWachtNiet) {
  Machine m;
  Pc.Geluid(700, 1);
  Pc.Geluid(500, 1);
  ASSERT_EQ(m.apparaat.Klanken().size(), 2u);
  // The first tone starts at 0 and lasts one tick, so the second starts at tick 1, while the clock
  // still stands at 0.
  EXPECT_EQ(m.apparaat.Klanken()[0], (Klank{700, 0, TicksNaarTijd(1), TicksNaarTijd(1)}));
  EXPECT_EQ(m.apparaat.Klanken()[1].begin, TicksNaarTijd(1));
  EXPECT_EQ(m.apparaat.Nu(), 0);
}

TEST(Wachtrij, EenVolleWachtrijLaatDeAanroeperWachtenOpDeOudsteToon) {
  Machine m;
  // 32 tones fit without waiting. The next one must wait for the first to end, at tick 2, and is
  // itself heard after all 32, at tick 32 * 2 = 64.
  for (int i = 0; i < 32; ++i) Pc.Geluid(200, 2);
  EXPECT_EQ(m.apparaat.Nu(), 0);
  Pc.Geluid(300, 2);  // the 33rd waits until the first has ended
  EXPECT_EQ(m.apparaat.Nu(), TicksNaarTijd(2));
  // The margin of 1000 ns leaves room for rounding in the summed tone lengths.
  EXPECT_NEAR(static_cast<double>(m.apparaat.Klanken().back().begin),
              static_cast<double>(TicksNaarTijd(64)), 1000);
}

TEST(Wachtrij, LageFrequentiesZijnStilte) {
  Machine m;
  // 20 Hz is turned into a rest: both the frequency and the sounding time become 0.
  Pc.Geluid(20, 2);
  EXPECT_EQ(m.apparaat.Klanken()[0].frequentie, 0);
  EXPECT_EQ(m.apparaat.Klanken()[0].klinkt, 0);
}

TEST(Muziek, NotenVanOctaafDrieInReineStemming) {
  // The ratios to C are whole fractions: 528 * 9/8 = 594 for D, 528 * 3/2 = 792 for G.
  struct {
    char naam;
    int octaaf;
    int hz;
  } gevallen[] = {{'C', 3, 528}, {'D', 3, 594}, {'E', 3, 660}, {'F', 3, 704},
                  {'G', 3, 792}, {'A', 3, 880}, {'B', 3, 990}, {'C', 4, 1056},
                  {'A', 2, 440}, {'C', 0, 66},  {'C', 6, 4224}};
  for (const auto& g : gevallen) {
    EXPECT_EQ(console::NootFrequentie(g.naam, g.octaaf), g.hz) << g.naam << g.octaaf;
  }
}

TEST(Muziek, HetDeuntjeVanHetHogereNiveau) {
  console::MuziekStand stand;
  const auto noten =
      console::LeesMuziek("T200 MB O3 L16 C N0 F N0 A N0 L8 >C N0 L16 <A N0 L2 >C", stand);
  // At T200 a quarter note lasts 60 / 200 = 0.3 s, so a sixteenth is 0.075 s, an eighth 0.15 s and
  // a half 0.6 s.
  const std::int64_t zestiende = 75'000'000, achtste = 150'000'000, halve = 600'000'000;
  // The last field is the time a note really sounds, 7/8 of its length; a rest (N0) takes its full
  // length but sounds for 0.
  const std::vector<console::Noot> verwacht = {
      {528, zestiende, zestiende * 7 / 8}, {0, zestiende, 0},
      {704, zestiende, zestiende * 7 / 8}, {0, zestiende, 0},
      {880, zestiende, zestiende * 7 / 8}, {0, zestiende, 0},
      {1056, achtste, achtste * 7 / 8},    {0, achtste, 0},
      {880, zestiende, zestiende * 7 / 8}, {0, zestiende, 0},
      {1056, halve, halve * 7 / 8},
  };
  EXPECT_EQ(noten, verwacht);
  EXPECT_TRUE(stand.achtergrond);
}

// Going from octave 3 to 0 halves three times, 990 / 8 = 123.75 for B, and the fraction must
// survive. `<` in octave 0 changes nothing.
TEST(Muziek, ElkOctaafHogerVerdubbeltEnElkOctaafLagerHalveertPrecies) {
  // Octave 3 holds C 528, F 704 and A 880 Hz; D 594, E 660, G 792 and B 990 are just intonation
  // on C.
  struct {
    const char* tekst;
    double hz;
  } gevallen[] = {
      {"O0 C", 66},       {"O0 D", 74.25},   {"O0 E", 82.5}, {"O0 B", 123.75}, {"O1 D", 148.5},
      {"O1 B", 247.5},    {"O2 D", 297},     {"O2 A", 440},  {"O3 C", 528},    {"O3 F", 704},
      {"O3 A", 880},      {"O4 G", 1584},    {"O5 B", 3960}, {"O6 C", 4224},   {"O6 B", 7920},
      {"O1 < B", 123.75}, {"O0 < D", 74.25},
  };
  for (const auto& g : gevallen) {
    console::MuziekStand stand;
    const auto noten = console::LeesMuziek(g.tekst, stand);
    ASSERT_EQ(noten.size(), 1u) << g.tekst;
    EXPECT_EQ(noten[0].frequentie, g.hz) << g.tekst;
  }
}

TEST(Muziek, EenLageNootBereiktDeLuidsprekerMetZijnBreuk) {
  Machine m;
  Pc.Muziek("MB O0 B");
  ASSERT_EQ(m.apparaat.Klanken().size(), 1u);
  EXPECT_EQ(m.apparaat.Klanken()[0].frequentie, 123.75);
}

TEST(Muziek, WaardenBuitenBereikEnOnbekendeLettersWordenOvergeslagen) {
  console::MuziekStand stand;
  // Small letters count as capitals. `t20`, `o9` and `l0` are out of range and leave the defaults
  // 120, 4 and 4, and `x` is skipped.
  const auto noten = console::LeesMuziek("t20 o9 l0 x > > > c", stand);
  EXPECT_EQ(stand.tempo, 120);
  EXPECT_EQ(stand.octaaf, 6);  // 4, then up twice; the third step would leave 0-6
  EXPECT_EQ(stand.lengte, 4);
  ASSERT_EQ(noten.size(), 1u);
  EXPECT_EQ(noten[0].frequentie, 4224);
}

TEST(Muziek, EenDeuntjeOpDeVoorgrondKeertTerugAlsHetAfIsOpDeAchtergrondMeteen) {
  Machine m;
  Pc.Muziek("T120 L4 C");  // a quarter note at 120 lasts 0.5 s
  EXPECT_EQ(m.apparaat.Nu(), 500'000'000);
  // `MB` returns at once, so the clock stays at 0.5 s although two more tones are queued behind
  // the first.
  Pc.Muziek("MB C C");
  EXPECT_EQ(m.apparaat.Nu(), 500'000'000);
  EXPECT_EQ(m.apparaat.Klanken().size(), 3u);
}
