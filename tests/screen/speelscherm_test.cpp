/*
 * Draws the play screen from a prepared game state and reads it back as text and as colours per
 * cell. ZetSpel supplies the state and must follow the construction of a Machine, which empties
 * Spel. The first test goes over the whole layout; the later ones change a few values and look
 * only at the fields that depend on them. The last one calls ScoresTekenen on a screen that
 * SpeelScherm has already drawn, to see what a redraw of the scores leaves alone.
 */
#include "screen/speelscherm.h"

#include <gtest/gtest.h>

#include <string>

#include "content/provincies.h"
#include "machine.h"

namespace {

using console::Weergave;

// `keer` counts characters, not bytes: a box character takes several bytes in UTF-8, so a
// std::string(78, c) could not build the line. With 78 the two corners make it 80 columns wide;
// with 0 only the ends remain.
std::string Lijn(const char* links, const char* midden, int keer, const char* rechts) {
  std::string lijn = links;
  for (int i = 0; i < keer; ++i) lijn += midden;
  return lijn + rechts;
}

// A game in progress: player 2 at level 12 with one error made, player 1 at level 3.
void ZetSpel() {
  // The arrays below are indexed by player number, so entry 0 is filler. Player 2 has 2 chances
  // left of 3, which is the one error the panel must show.
  Spel.ProvincieNaam = kProvincieNamen;
  Spel.Speler = 2;
  Spel.Score = {0, 0, 1230};
  Spel.Niveau = {0, 3, 12};
  Spel.Kansen = {0, 3, 2};
  Spel.HoogsteScore[1] = 4560;
}

// Both end columns are included. The trace names the cell, since a failure inside the loop would
// otherwise not tell which column was wrong.
void VerwachtKleur(int rij, int van, int tot, int voorgrond, int achtergrond) {
  for (int kolom = van; kolom <= tot; ++kolom) {
    SCOPED_TRACE(testing::Message() << "(" << rij << ", " << kolom << ")");
    EXPECT_EQ(Machine::Cel(rij, kolom).voorgrond, voorgrond);
    EXPECT_EQ(Machine::Cel(rij, kolom).achtergrond, achtergrond);
  }
}

// The expected colours of the upper status panel and the lower player panel for one kind of
// display. In colour the two differ in background, 1 and 2; in monochrome both are 0 on 7.
struct PaneelGeval {
  Weergave soort;
  int bovenVoor, bovenAchter, onderVoor, onderAchter;
};

const PaneelGeval kPanelen[] = {
    {Weergave::Kleur, 15, 1, 15, 2},
    {Weergave::Monochroom, 0, 7, 0, 7},
};

TEST(SpeelScherm, TekentTitelPanelenEnProvincieLijst) {
  for (const PaneelGeval& geval : kPanelen) {
    SCOPED_TRACE(geval.soort == Weergave::Kleur ? "kleur" : "monochroom");
    Machine m(geval.soort);
    ZetSpel();
    Pc.CursorNaar(1, 1, console::CursorStand::Zichtbaar);
    SpeelScherm();

    EXPECT_EQ(Machine::Rij(1), " LANDWIJZER" + std::string(55, ' ') + " ZOR Software ");
    VerwachtKleur(1, 1, 80, 15, 0);

    // The status panel: both scores, the level of the player whose turn it is, the best score.
    EXPECT_EQ(Machine::Rij(2), Lijn("╔", "═", 78, "╗"));
    // The score field is columns 15 to 20 and the right-hand field columns 71 to 76, both filled
    // from the right. The level is 12 and not 3 because player 2 has the turn.
    EXPECT_EQ(Machine::Rij(3),
              "║   SCORE 1 :      0" + std::string(34, ' ') + "NIVEAU        :     12   ║");
    EXPECT_EQ(Machine::Rij(4),
              "║   SCORE 2 :   1230" + std::string(34, ' ') + "HOOGSTE SCORE :   4560   ║");
    EXPECT_EQ(Machine::Rij(5), Lijn("╚", "═", 78, "╝"));
    for (int rij : {3, 4}) {
      VerwachtKleur(rij, 2, 79, geval.bovenVoor, geval.bovenAchter);
      VerwachtKleur(rij, 1, 1, 15, 0);
      VerwachtKleur(rij, 80, 80, 15, 0);
    }
    VerwachtKleur(2, 1, 80, 15, 0);
    VerwachtKleur(5, 1, 80, 15, 0);

    // The player panel.
    EXPECT_EQ(Machine::Rij(21), Lijn("╔", "═", 78, "╗"));
    EXPECT_EQ(Machine::Rij(22), "║   Speler 2 " + std::string(54, ' ') + "Fouten: 1   ║");
    EXPECT_EQ(Machine::Rij(23), Lijn("╚", "═", 78, "╝"));
    VerwachtKleur(22, 2, 79, geval.onderVoor, geval.onderAchter);
    VerwachtKleur(21, 1, 80, 15, 0);
    VerwachtKleur(22, 1, 1, 15, 0);
    VerwachtKleur(22, 80, 80, 15, 0);
    VerwachtKleur(23, 1, 80, 15, 0);

    // The province list: letter k in row 7 + k, its name from column 53 in light grey, Drenthe
    // with the two blanks that belong to its name.
    const std::string namen[] = {"Groningen",  "Friesland",     "Drenthe  ",     "Overijssel",
                                 "Gelderland", "Utrecht",       "Noord-Holland", "Zuid-Holland",
                                 "Zeeland",    "Noord-Brabant", "Limburg",       "Flevoland"};
    EXPECT_EQ(Machine::Rij(7, 40, 75), Lijn("╔", "═", 34, "╗"));
    EXPECT_EQ(Machine::Rij(20, 40, 75), Lijn("╚", "═", 34, "╝"));
    VerwachtKleur(7, 40, 75, 15, 0);
    VerwachtKleur(20, 40, 75, 15, 0);
    for (int k = 1; k <= 12; ++k) {
      SCOPED_TRACE(k);
      const int rij = 7 + k;
      const std::string& naam = namen[k - 1];
      const std::string letter(1, static_cast<char>('A' + k - 1));
      // The letter stands in column 49, its full stop in 50 and the name from 53. The name is
      // padded to 22 characters to reach the frame in column 75: Noord-Holland has 13, so 9 blanks
      // follow.
      EXPECT_EQ(Machine::Rij(rij, 40, 75),
                "║        " + letter + ".  " + naam + std::string(22 - naam.size(), ' ') + "║");
      VerwachtKleur(rij, 40, 40, 15, 0);
      VerwachtKleur(rij, 75, 75, 15, 0);
      VerwachtKleur(rij, 49, 50, 15, 0);
      // The last column of the name is 52 plus its length, so for Drenthe, 9 characters with its
      // blanks, the check runs from 53 to 61.
      VerwachtKleur(rij, 53, 52 + static_cast<int>(naam.size()), 7, 0);
    }

    // The left half, the right edge and the bottom rows stay empty.
    for (int rij = 6; rij <= 20; ++rij) EXPECT_EQ(Machine::Rij(rij, 1, 39), std::string(39, ' '));
    for (int rij = 6; rij <= 20; ++rij) EXPECT_EQ(Machine::Rij(rij, 76, 80), "     ");
    EXPECT_EQ(Machine::Rij(6), std::string(80, ' '));
    EXPECT_EQ(Machine::Rij(24), std::string(80, ' '));
    EXPECT_EQ(Machine::Rij(25), std::string(80, ' '));

    EXPECT_FALSE(Pc.beeld().cursorZichtbaar);
    // The position is taken before printing, because Print moves the cursor on; the printed cell
    // then shows which colour was left in force.
    const int rij = Pc.CursorRij(), kolom = Pc.CursorKolom();
    Pc.Print("x");
    EXPECT_EQ(Machine::Cel(rij, kolom).voorgrond, 7) << "leaves light grey on black";
  }
}

TEST(SpeelScherm, ScoreVeldenZijnZesKolommenBreed) {
  struct Geval {
    std::int32_t score;
    const char* veld;
  };
  // The largest case, 999999, fills all six columns, so a narrower field or one shifted by a
  // column would show here.
  const Geval gevallen[] = {{0, "     0"}, {1230, "  1230"}, {999999, "999999"}};
  for (const Geval& geval : gevallen) {
    Machine m;
    ZetSpel();
    // The same number goes to both players and to the best score, so one drawing tests all three
    // fields.
    Spel.Score = {0, geval.score, geval.score};
    Spel.HoogsteScore[1] = geval.score;
    SpeelScherm();
    EXPECT_EQ(Machine::Rij(3, 15, 20), geval.veld);
    EXPECT_EQ(Machine::Rij(4, 15, 20), geval.veld);
    EXPECT_EQ(Machine::Rij(4, 71, 76), geval.veld);
  }
}

TEST(SpeelScherm, FoutenTellenDeVerlorenKansen) {
  struct Geval {
    std::int16_t kansen;
    const char* fouten;
  };
  const Geval gevallen[] = {{3, "Fouten: 0 "}, {2, "Fouten: 1 "}, {1, "Fouten: 2 "}};
  for (const Geval& geval : gevallen) {
    Machine m;
    ZetSpel();
    Spel.Speler = 1;
    // Player 2 keeps 3 chances, so with 2 or 1 left for player 1 a count taken from the wrong
    // player would show 0 errors.
    Spel.Kansen = {0, geval.kansen, 3};
    SpeelScherm();
    EXPECT_EQ(Machine::Rij(22, 68, 77), geval.fouten);
    EXPECT_EQ(Machine::Rij(22, 5, 13), "Speler 1 ");
    EXPECT_EQ(Machine::Rij(3, 71, 76), "     3") << "the level of player 1";
  }
}

TEST(ScoresTekenen, TekentBeideScoresEnVerderNiets) {
  for (const PaneelGeval& geval : kPanelen) {
    Machine m(geval.soort);
    ZetSpel();
    // Player 1's 40 stays the same throughout, while player 2 goes from 1220 to 1230 between the
    // two drawings; row 4 can show 1230 only if ScoresTekenen wrote it.
    Spel.Score = {0, 40, 1220};
    SpeelScherm();
    Spel.Score[2] = 1230;
    Spel.Niveau[2] = 13;  // a level gained is shown only by the next play screen
    ScoresTekenen();
    EXPECT_EQ(Machine::Rij(3, 5, 20), "SCORE 1 :     40");
    EXPECT_EQ(Machine::Rij(4, 5, 20), "SCORE 2 :   1230");
    EXPECT_EQ(Machine::Rij(3, 71, 76), "    12");
    VerwachtKleur(3, 5, 20, geval.bovenVoor, geval.bovenAchter);
    VerwachtKleur(4, 5, 20, geval.bovenVoor, geval.bovenAchter);
    EXPECT_FALSE(Pc.beeld().cursorZichtbaar);
  }
}

}  // namespace
