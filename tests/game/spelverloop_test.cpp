/*
 * Runs the scoring and turn-start steps singly, on hand-set global game state, and checks that
 * state and, for scoring, the screen rows.
 */
#include "game/spelverloop.h"

#include <gtest/gtest.h>

#include "content/provincies.h"
#include "machine.h"
#include "screen/speelscherm.h"

namespace {

TEST(PuntenErbij, TeltBijDeSpelerDieAanDeBeurtIsEnToontBeideScores) {
  for (int speler : {1, 2}) {
    SCOPED_TRACE(speler);
    Machine m;
    Spel.ProvincieNaam = kProvincieNamen;
    Spel.Speler = static_cast<std::int16_t>(speler);
    Spel.Score = {0, 40, 1220};
    SpeelScherm();
    PuntenErbij(10);
    EXPECT_EQ(Spel.Score[1], speler == 1 ? 50 : 40);
    EXPECT_EQ(Spel.Score[2], speler == 2 ? 1230 : 1220);
    // Scores sit right-aligned in seven columns: 50 follows five spaces, 1230 three.
    EXPECT_EQ(Machine::Rij(3, 5, 20), speler == 1 ? "SCORE 1 :     50" : "SCORE 1 :     40");
    EXPECT_EQ(Machine::Rij(4, 5, 20), speler == 2 ? "SCORE 2 :   1230" : "SCORE 2 :   1220");
  }
}

TEST(BeurtBegin, DeBeurtIsNietVoorbij) {
  Machine m;
  // Set beforehand, so that the zero below must come from BeurtBegin.
  Spel.BeurtVoorbij = 1;
  BeurtBegin();
  EXPECT_EQ(Spel.BeurtVoorbij, 0);
}

}  // namespace
