/*
 * Checks how the high score table is drawn, how names are asked for waiting rows, and how the
 * frame twinkles until the player leaves. A Machine is made first and Spel filled after it; a
 * Speler on the same device supplies the names and closing keys. Place n of the table stands on
 * screen row 11 + n. HoogsteScoresAfsluiten works on the screen that HoogsteScoresTonen leaves, so
 * SluitAf calls them in that order and compares the screen before and after.
 */
#include "highscore/hoogste_scores_tabel.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "console/cp437.h"
#include "machine.h"
#include "speler.h"

namespace {

using console::kEnter;
using console::kEsc;

const std::string kBlok = "░";

// Repeats a string rather than a char, because the block takes three bytes in UTF-8.
std::string Blokken(int aantal) {
  std::string tekst;
  for (int i = 0; i < aantal; ++i) tekst += kBlok;
  return tekst;
}

// Rows "Rij 1" to "Rij 10" with scores 1200, 1100, ... 300.
void VulTabel() {
  for (int n = 1; n <= 10; ++n) {
    Spel.HoogsteNaam[n] = "Rij " + std::to_string(n);
    Spel.HoogsteScore[n] = 1300 - 100 * n;
  }
}

TEST(HoogsteScoresTonen, ToontDeTienRijenInEenKaderVanGearceerdeBlokken) {
  Machine m;
  VulTabel();
  Spel.HoogsteScore[10] = 120;
  Spel.HoogsteNaam[3] = std::string(15, '\0');  // a row never given a score
  Spel.HoogsteNaam[4] = "Vijftien tekens";
  HoogsteScoresTonen();

  EXPECT_NE(Machine::Rij(2).find("Friesland"), std::string::npos);  // the province frame
  EXPECT_EQ(Machine::Rij(10, 30, 43), "HOOGSTE SCORES");
  // The blanks in columns 19 and 62 show that the frame fills columns 20 to 61 and stops there.
  EXPECT_EQ(Machine::Rij(8, 19, 62), " " + Blokken(42) + " ");
  EXPECT_EQ(Machine::Rij(23, 19, 62), " " + Blokken(42) + " ");
  EXPECT_EQ(Machine::Rij(9, 20, 61), Blokken(3) + std::string(36, ' ') + Blokken(3));
  // Columns 25-27 the rank, 30-44 the name, 50-56 the score.
  const auto tabelRij = [](const std::string& rang, const std::string& naam,
                           const std::string& score) {
    // A name may have at most 15 characters, or the unsigned subtraction wraps. The parts add up
    // to the 42 columns: 3 + 2 + 3 + 2 + 15 + 5 + 7 + 2 + 3.
    return Blokken(3) + "  " + rang + "  " + naam + std::string(15 - naam.size(), ' ') + "     " +
           score + "  " + Blokken(3);
  };
  EXPECT_EQ(Machine::Rij(12, 20, 61), tabelRij(" 1.", "Rij 1", "   1200"));
  EXPECT_EQ(Machine::Rij(14, 20, 61), tabelRij(" 3.", "", "   1000"));
  EXPECT_EQ(Machine::Rij(15, 20, 61), tabelRij(" 4.", "Vijftien tekens", "    900"));
  EXPECT_EQ(Machine::Rij(21, 20, 61), tabelRij("10.", "Rij 10", "    120"));
  EXPECT_EQ(Machine::Rij(25), std::string(80, ' '));
  for (const auto& [rij, kolom] :
       {std::pair{8, 20}, {10, 30}, {12, 26}, {12, 27}, {12, 30}, {21, 56}, {22, 61}, {23, 61}}) {
    EXPECT_EQ(Machine::Cel(rij, kolom).voorgrond, 15) << rij << "," << kolom;
    EXPECT_EQ(Machine::Cel(rij, kolom).achtergrond, 0) << rij << "," << kolom;
  }
  EXPECT_FALSE(Pc.beeld().cursorZichtbaar);
}

TEST(HoogsteScoresTonen, VraagtDeWachtendeRijenVanBovenAfEenPerSpeler) {
  Machine m;
  Speler speler(m.apparaat);
  VulTabel();
  // Three rows wait, but two players allow two questions; places 3 and 5 get them, on screen rows
  // 14 and 16.
  Spel.HoogsteNaam[3] = TijdelijkeNaam;
  Spel.HoogsteNaam[5] = TijdelijkeNaam;
  Spel.HoogsteNaam[7] = TijdelijkeNaam;  // a third waiting row is not asked
  Spel.AantalSpelers = 2;
  speler.naamToetsen = {"D", "r", "i", "e", kEnter, "V", "i", "j", "f", kEnter};
  HoogsteScoresTonen();

  ASSERT_EQ(speler.bijElkeNaam.size(), 2u);
  const console::Beeld& eerste = speler.bijElkeNaam[0];
  EXPECT_EQ(console::NaarUtf8(eerste.Tekst(25, 30, 44)), "Voer uw naam in");
  // The placeholder itself is not shown: the 20 blanks are the 15 of the name and the 5 before the
  // score.
  EXPECT_EQ(eerste.Tekst(14, 25, 56), " 3.  " + std::string(20, ' ') + "   1000");
  EXPECT_EQ(eerste.Tekst(16, 30, 44), std::string(15, ' '));
  EXPECT_EQ(eerste.cursorRij, 14);
  EXPECT_EQ(eerste.cursorKolom, 30);
  // The first name is on the screen before the second is asked.
  const console::Beeld& tweede = speler.bijElkeNaam[1];
  EXPECT_EQ(tweede.Tekst(14, 30, 33), "Drie");
  EXPECT_EQ(tweede.cursorRij, 16);
  EXPECT_EQ(console::NaarUtf8(tweede.Tekst(25, 30, 44)), "Voer uw naam in");

  EXPECT_EQ(Spel.HoogsteNaam[3], "Drie");
  EXPECT_EQ(Spel.HoogsteNaam[5], "Vijf");
  // The row that was not asked keeps its placeholder in the table but stays blank on the screen.
  EXPECT_EQ(Spel.HoogsteNaam[7], TijdelijkeNaam);
  EXPECT_EQ(Machine::Rij(16, 30, 44), "Vijf           ");
  EXPECT_EQ(Machine::Rij(18, 30, 44), std::string(15, ' '));
  EXPECT_EQ(Machine::Rij(25), std::string(80, ' '));
}

// The closing wait after the table, with the keys given; gives the cells that changed.
struct Twinkels {
  std::set<int> kleuren;
  int cellen = 0;
  bool alleenOpDeRing = true;
};

Twinkels SluitAf(Machine& m, Speler& speler) {
  HoogsteScoresTonen();
  // A copy taken before the twinkling starts, for comparison cell by cell.
  const console::Beeld voor = Pc.beeld();
  m.apparaat.Toets("q");  // typed before the wait: thrown away
  HoogsteScoresAfsluiten();
  Twinkels twinkels;
  // Row 25 is left out because the prompt is written there.
  for (int rij = 1; rij <= 24; ++rij) {
    for (int kolom = 1; kolom <= 80; ++kolom) {
      const console::Cel& cel = Machine::Cel(rij, kolom);
      if (cel == voor.Op(rij, kolom)) continue;
      ++twinkels.cellen;
      twinkels.kleuren.insert(cel.voorgrond);
      // The ring is rows 8 to 23 by columns 20 to 61 without the inside, rows 9 to 22 by columns
      // 23 to 58: one row thick above and below, three columns at each side.
      const bool opRing = rij >= 8 && rij <= 23 && kolom >= 20 && kolom <= 61 &&
                          (rij < 9 || rij > 22 || kolom < 23 || kolom > 58);
      // 176 is the shaded block in code page 437: twinkling may change its colour, not the
      // character or the background.
      if (!opRing || cel.teken != 176 || cel.achtergrond != 0) twinkels.alleenOpDeRing = false;
    }
  }
  EXPECT_EQ(speler.afsluitingen, 1);
  return twinkels;
}

TEST(HoogsteScoresAfsluiten, FonkeltHetKaderTotSpatieOfEscEnPieptBijAndereToetsen) {
  for (const std::string& einde : {std::string(" "), kEsc}) {
    Machine m;
    Speler speler(m.apparaat);
    // Three keys that do not close the table, one that does, and a "y" that must stay unread.
    speler.afsluitToetsen = {"x", console::kOnbekend, kEnter, einde, "y"};
    speler.afsluitenNa = 5;
    const Twinkels twinkels = SluitAf(m, speler);
    EXPECT_EQ(Machine::Rij(25, 30, 50), "Druk op de spatiebalk");
    EXPECT_TRUE(twinkels.alleenOpDeRing);
    EXPECT_GT(twinkels.cellen, 50);
    // Colour 15 draws over the frame's own colour and changes nothing to see.
    EXPECT_EQ(twinkels.kleuren, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(speler.afsluitToetsen, std::deque<std::string>{"y"});
    // One beep each for "x", the unknown key and Enter; a fourth would mean that the earlier "q"
    // was not thrown away.
    ASSERT_EQ(m.apparaat.Klanken().size(), 3u);
    for (const console::Klank& klank : m.apparaat.Klanken()) {
      EXPECT_EQ(klank.frequentie, 200);
      EXPECT_EQ(klank.duur, console::TicksNaarTijd(2));
    }
  }
}

TEST(HoogsteScoresAfsluiten, FonkeltOpEenMonochroomBeeldschermInDeKleurenDieHetToont) {
  Machine m(console::Weergave::Monochroom);
  Speler speler(m.apparaat);
  speler.afsluitenNa = 10;
  const Twinkels twinkels = SluitAf(m, speler);
  EXPECT_TRUE(twinkels.alleenOpDeRing);
  // Compared with the colour screen, 1, 8 and 9 are missing here.
  EXPECT_EQ(twinkels.kleuren, (std::set<int>{2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14}));
}

}  // namespace
