/*
 * Checks the sorting of the high score table and the work at the end of a game, when new scores go
 * in, names are asked and the file is written. A Tabel holds pairs of score and name; Zet and
 * Huidig move them to and from Spel, and AlsBestand gives the bytes expected on disk. In the
 * second test the file may change between reading it and HoogsteScoresBijwerken, so the result
 * depends on the rows in memory as well as those on disk.
 */
#include "highscore/hoogste_scores.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "machine.h"
#include "speler.h"
#include "tijdelijke_map.h"

namespace {

using Rij = std::pair<std::int32_t, std::string>;
using Tabel = std::vector<Rij>;  // rows 1 to 10

// Needs ten rows; the vector counts from 0 and Spel from 1, hence n - 1.
void Zet(const Tabel& tabel) {
  for (int n = 1; n <= 10; ++n) {
    Spel.HoogsteScore[n] = tabel[n - 1].first;
    Spel.HoogsteNaam[n] = tabel[n - 1].second;
  }
}

// The table as LANDWIJ.HS holds it: each name filled up with blanks to its 15 bytes.
std::string AlsBestand(const Tabel& tabel) {
  std::string bytes;
  for (const auto& [score, naam] : tabel) {
    std::string veld = naam;
    // This also cuts a name longer than 15. An empty name and one of 15 blanks give the same
    // bytes.
    veld.resize(15, ' ');
    bytes += Record(veld, score);
  }
  return bytes;
}

// Rows 1 to 10: `rijen` on top, the rest empty.
Tabel Bovenaan(Tabel rijen) {
  // Grows the caller's short list to the ten rows that Zet and AlsBestand work with; `rijen` is a
  // copy, so the original stays as it was.
  rijen.resize(10, Rij{0, ""});
  return rijen;
}

Tabel Huidig() {
  Tabel tabel;
  for (int n = 1; n <= 10; ++n) tabel.emplace_back(Spel.HoogsteScore[n], Spel.HoogsteNaam[n]);
  return tabel;
}

// The expected rows are those of an exchange sort that compares each row with all later ones and
// swaps when the later score is strictly higher. It does not keep equal scores in order. With a
// new 90 in row 10, row 4 swaps "r" down to row 10; row 7 then finds that 80 above its own 50 and
// takes "r" up again, so "r" ends below "s" and "t".
TEST(HoogsteScoresSorteren, WisselsorteringInHaarEigenVolgordeVanVergelijkingen) {
  const struct {
    const char* naam;
    // The last case holds both ends of the 32-bit range, where comparing by subtraction would
    // overflow. The lowest is written as -2147483647 - 1 because 2147483648 does not fit in an
    // int.
    Tabel voor, na;
  } gevallen[] = {
      {"a new 95 reorders the rows of equal score below it",
       {{100, "a"},
        {90, "p"},
        {90, "q"},
        {80, "r"},
        {80, "s"},
        {80, "t"},
        {50, "b"},
        {40, "c"},
        {30, "d"},
        {95, "nieuw"}},
       {{100, "a"},
        {95, "nieuw"},
        {90, "q"},
        {90, "p"},
        {80, "s"},
        {80, "t"},
        {80, "r"},
        {50, "b"},
        {40, "c"},
        {30, "d"}}},
      {"a new 90 lands below the rows of the same score",
       {{100, "a"},
        {90, "p"},
        {90, "q"},
        {80, "r"},
        {80, "s"},
        {80, "t"},
        {50, "b"},
        {40, "c"},
        {30, "d"},
        {90, "nieuw"}},
       {{100, "a"},
        {90, "p"},
        {90, "q"},
        {90, "nieuw"},
        {80, "s"},
        {80, "t"},
        {80, "r"},
        {50, "b"},
        {40, "c"},
        {30, "d"}}},
      {"a negative score sorts below 0",
       {{-1, "a"},
        {0, "b"},
        {0, "c"},
        {0, "d"},
        {0, "e"},
        {0, "f"},
        {0, "g"},
        {0, "h"},
        {0, "i"},
        {0, "j"}},
       {{0, "b"},
        {0, "c"},
        {0, "d"},
        {0, "e"},
        {0, "f"},
        {0, "g"},
        {0, "h"},
        {0, "i"},
        {0, "j"},
        {-1, "a"}}},
      {"the widest scores",
       {{-2147483647 - 1, "min"},
        {0, "b"},
        {2147483647, "max"},
        {0, "d"},
        {0, "e"},
        {0, "f"},
        {0, "g"},
        {0, "h"},
        {0, "i"},
        {-1, "j"}},
       {{2147483647, "max"},
        {0, "b"},
        {0, "d"},
        {0, "e"},
        {0, "f"},
        {0, "g"},
        {0, "h"},
        {0, "i"},
        {-1, "j"},
        {-2147483647 - 1, "min"}}},
  };
  for (const auto& geval : gevallen) {
    SCOPED_TRACE(geval.naam);
    Machine m;
    Zet(geval.voor);
    HoogsteScoresSorteren();
    // The names count here too, as they alone tell rows of equal score apart.
    EXPECT_EQ(Huidig(), geval.na);
  }
}

Tabel Leeg() {
  return Tabel(10, {0, ""});
}

// A full table: a new score must beat the 20 in row 10 to get in.
Tabel VanafVijftig() {
  return {{90, "a"}, {85, "b"}, {80, "c"}, {75, "d"}, {70, "e"},
          {65, "f"}, {60, "g"}, {55, "h"}, {50, "i"}, {20, "j"}};
}

// A score enters when it is strictly higher than row 10, whose place it takes. With 30 and then 40
// against a 20, the second score takes over the row of the first, and one name is asked. Names go
// to waiting rows from the top, at most one per player: with one player, a stored placeholder at
// 80 gets the "N" and the new row of 60 keeps its own.
TEST(HoogsteScoresBijwerken, ZetDeScoresVanDeSpelersErinEnVraagtHunNamen) {
  using console::kEnter;
  using console::kEsc;
  // Esc leaves a name of 15 blanks, even after an "x" was typed.
  const std::string blanco(15, ' ');
  const struct {
    const char* naam;
    std::int16_t spelers;
    std::int32_t score1, score2;
    Tabel voor;
    // Without a value the file stays as it was read. With 40 for "X" written meanwhile, new scores
    // of 50 and 30 land on either side of it. A full table with 20 in row 10 keeps a new 15 out,
    // although its name was asked because it had entered the table in memory.
    std::optional<Tabel> intussen;     // the file when the game ends, written by another game
    std::vector<std::string> toetsen;  // typed into the name fields, top one first
    int namen;                         // name fields asked
    Tabel na;
  } gevallen[] = {
      {"0 points never enter a fresh table", 1, 0, 0, Leeg(), std::nullopt, {}, 0, Leeg()},
      {"10 points enter a fresh table",
       1,
       10,
       0,
       Leeg(),
       std::nullopt,
       {"J", "a", "n", kEnter},
       1,
       Bovenaan({{10, "Jan"}})},
      {"a score equal to row 10 does not enter",
       1,
       20,
       0,
       VanafVijftig(),
       std::nullopt,
       {},
       0,
       VanafVijftig()},
      {"the second player's higher score takes the new row of the first",
       2,
       30,
       40,
       VanafVijftig(),
       std::nullopt,
       {"P", kEnter},
       1,
       {{90, "a"},
        {85, "b"},
        {80, "c"},
        {75, "d"},
        {70, "e"},
        {65, "f"},
        {60, "g"},
        {55, "h"},
        {50, "i"},
        {40, "P"}}},
      {"two new rows are asked top row first",
       2,
       30,
       50,
       Leeg(),
       std::nullopt,
       {"E", kEnter, "T", kEnter},
       2,
       Bovenaan({{50, "E"}, {30, "T"}})},
      {"with equal scores the first player's row stays above",
       2,
       30,
       30,
       Leeg(),
       std::nullopt,
       {"E", kEnter, "T", kEnter},
       2,
       Bovenaan({{30, "E"}, {30, "T"}})},
      {"one of two players enters",
       2,
       0,
       70,
       Leeg(),
       std::nullopt,
       {"T", kEnter},
       1,
       Bovenaan({{70, "T"}})},
      {"Esc names the row with 15 blanks",
       1,
       10,
       0,
       Leeg(),
       std::nullopt,
       {"x", kEsc},
       1,
       {{10, blanco},
        {0, ""},
        {0, ""},
        {0, ""},
        {0, ""},
        {0, ""},
        {0, ""},
        {0, ""},
        {0, ""},
        {0, ""}}},
      {"a stored placeholder above the new row takes the only prompt",
       1,
       60,
       0,
       Bovenaan({{90, "a"}, {80, "ZORTIJDELIJK   "}}),
       std::nullopt,
       {"N", kEnter},
       1,
       Bovenaan({{90, "a"}, {80, "N"}, {60, "ZORTIJDELIJK"}})},
      {"a name that only begins with the placeholder waits too",
       1,
       0,
       0,
       Bovenaan({{90, "ZORTIJDELIJKxyz"}}),
       std::nullopt,
       {"W", kEnter},
       1,
       Bovenaan({{90, "W"}})},
      {"the other game's row lands between the two new rows, each keeps its name",
       2,
       50,
       30,
       Leeg(),
       Bovenaan({{40, "X"}}),
       {"E", kEnter, "T", kEnter},
       2,
       Bovenaan({{50, "E"}, {40, "X"}, {30, "T"}})},
      {"an equal score of the other game stays above the new row",
       1,
       40,
       0,
       Leeg(),
       Bovenaan({{40, "X"}}),
       {"E", kEnter},
       1,
       Bovenaan({{40, "X"}, {40, "E"}})},
      {"the other game's rows push the new row out: it is asked, not written",
       1,
       15,
       0,
       Leeg(),
       VanafVijftig(),
       {"E", kEnter},
       1,
       VanafVijftig()},
  };
  for (const auto& geval : gevallen) {
    SCOPED_TRACE(geval.naam);
    TijdelijkeMap map;
    // The table as a run has it: read from the file at start-up. The rows on disk when the game
    // ends (another game may have written them meanwhile) are the ones its new rows go into.
    SchrijfBytes("LANDWIJ.HS", AlsBestand(geval.voor));
    Machine m;
    Speler speler(m.apparaat);
    speler.naamToetsen.assign(geval.toetsen.begin(), geval.toetsen.end());
    // Has to come before `intussen` replaces the file; otherwise memory and disk would hold the
    // same rows and the merge would go untested.
    HoogsteScoresLezen();
    if (geval.intussen) SchrijfBytes("LANDWIJ.HS", AlsBestand(*geval.intussen));
    Spel.AantalSpelers = geval.spelers;
    Spel.Score[1] = geval.score1;
    Spel.Score[2] = geval.score2;
    HoogsteScoresBijwerken();
    // Compares the whole file byte for byte, so the order, the padding and the untouched rows
    // count as well.
    EXPECT_EQ(LeesBytes("LANDWIJ.HS"), AlsBestand(geval.na));
    EXPECT_EQ(speler.namen, geval.namen);
    // A key left over would mean that a name field was not asked or ended too early.
    EXPECT_TRUE(speler.naamToetsen.empty());
    EXPECT_EQ(speler.afsluitingen, 1);
    EXPECT_EQ(speler.meldingen, 0);
  }
}

}  // namespace
