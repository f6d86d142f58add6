/*
 * Plays complete games through SpelLus on the headless machine and compares the player's trace and
 * the final Spel values with results written out by hand. The tests prepare a machine and a new
 * game, fill the script, connect the player and then run the loop, in that order. They cover
 * turns, levels and chances, the announcements, the level-up tune, the spacing of repeated places,
 * reseeding from the clock and leaving with Esc.
 */
#include "game/spel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/toetsen.h"
#include "game/spelverloop.h"
#include "machine.h"
#include "proefspeler.h"

namespace {

constexpr Zet G = Zet::Goed, F = Zet::Fout, T = Zet::TijdOm;

// Runs of equal entries one after the other: Reeks<Zet>({{10, G}, {3, F}}).
template <typename T>
std::vector<T> Reeks(std::initializer_list<std::pair<int, T>> runs) {
  std::vector<T> reeks;
  // Here insert takes a count and a value, so {10, G} appends ten entries and a count of 0 would
  // append none.
  for (const auto& [keer, waarde] : runs) reeks.insert(reeks.end(), keer, waarde);
  return reeks;
}
// The first place of each level block, and one past the last of block 10.
constexpr int kBlokBegin[] = {0, 1, 49, 136, 218, 300, 382, 459, 549, 623, 704, 786};

// Ranges are half open: level 1 covers places 1 to 48, because block 2 starts at 49. Level 10
// needs the extra 786 at the end of the table, and higher levels draw from the whole table.
bool InBlok(int plaats, int niveau) {
  if (niveau > 10) return plaats >= 1 && plaats <= 785;
  return plaats >= kBlokBegin[niveau] && plaats < kBlokBegin[niveau + 1];
}

const std::string kGoed = "G O E D", kFout = "F O U T", kTijd = "T I J D   I S   O M";
const std::string kNiveau1 = "N I V E A U   1   V O L B R A C H T";

}  // namespace

// The strings hold one digit per question, so a row can be read column by column. In the last row,
// after player 1's miss and player 2's ten right answers, the turns run 1, 2, 1, 2, 2. The errors
// shown before those answers are 1, 0, 2, 1, 2, and player 1 drops out after the third of these
// turns.
TEST(SpelLus, SpeeltUitgeschrevenSpellenTotHunEinde) {
  struct {
    const char* naam;
    int spelers;
    std::vector<Zet> zetten;
    std::string beurten;  // whose question each was
    std::string niveaus;  // at which level each was asked
    std::string fouten;   // the errors shown on the play screen at each
    std::vector<std::string> meldingen;
    std::array<int, 3> score, niveau, goed;
    std::vector<std::string> afgelopen;
  } gevallen[] = {
      {"one player, three wrong answers",
       1,
       {F, F, F},
       "111",
       "111",
       "012",
       {kFout, kFout, kFout},
       {0, 0, 0},
       {0, 1, 1},
       {0, 0, 0},
       {"SPELER  1"}},
      {"a time-out costs a chance like a wrong answer",
       1,
       {T, F, T},
       "111",
       "111",
       "012",
       {kTijd, kFout, kTijd},
       {0, 0, 0},
       {0, 1, 1},
       {0, 0, 0},
       {"SPELER  1"}},
      {"the tenth right answer raises the level, not before",
       1,
       Reeks<Zet>({{10, G}, {3, F}}),
       std::string(13, '1'),
       "1111111111222",
       "0000000000012",
       Reeks<std::string>({{10, kGoed}, {1, kNiveau1}, {3, kFout}}),
       {0, 100, 0},
       {0, 2, 1},
       {0, 0, 0},
       {"SPELER  1"}},
      {"nine right, then a wrong answer keeps the nine",
       1,
       Reeks<Zet>({{9, G}, {1, F}, {1, G}, {2, F}}),
       std::string(13, '1'),
       "1111111111122",
       "0000000000112",
       Reeks<std::string>({{9, kGoed}, {1, kFout}, {1, kGoed}, {1, kNiveau1}, {2, kFout}}),
       {0, 100, 0},
       {0, 2, 1},
       {0, 0, 0},
       {"SPELER  1"}},
      {"two players; a level-up passes the turn; player 1 out, player 2 plays on",
       2,
       Reeks<Zet>({{1, F}, {10, G}, {5, F}}),
       "1" + std::string(10, '2') + "12122",
       std::string(11, '1') + "12122",
       "0" + std::string(10, '0') + "10212",
       Reeks<std::string>({{1, kFout}, {10, kGoed}, {1, kNiveau1}, {5, kFout}}),
       {0, 0, 100},
       {0, 1, 2},
       {0, 0, 0},
       {"SPELER  1", "SPELER  2"}},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    Machine m;
    SpelKlaarzetten(g.spelers);
    ProefSpeler speler;
    speler.zetten = g.zetten;
    speler.Koppel(m.apparaat);
    SpelLus();

    EXPECT_EQ(Spel.Afgebroken, 0);
    // The player fills a short script up with time-outs, so a game that lasts longer than planned
    // shows up here as extra questions.
    ASSERT_EQ(speler.vragen.size(), g.zetten.size());
    std::string beurten, niveaus, fouten;
    for (const auto& vraag : speler.vragen) {
      beurten += std::to_string(vraag.speler);
      niveaus += std::to_string(vraag.niveau);
      // The text starts at column 68: seven characters for the label and a blank put the digit at
      // index 8.
      fouten += vraag.fouten.substr(8, 1);
      EXPECT_TRUE(InBlok(vraag.plaats, vraag.niveau)) << vraag.plaats;
    }
    EXPECT_EQ(beurten, g.beurten);
    EXPECT_EQ(niveaus, g.niveaus);
    EXPECT_EQ(fouten, g.fouten);
    EXPECT_EQ(speler.meldingen, g.meldingen);
    EXPECT_EQ(speler.afgelopen, g.afgelopen);
    // The second slot is checked in one-player games too: it must end with score 0, level 1 and no
    // chances.
    for (int p = 1; p <= 2; ++p) {
      EXPECT_EQ(Spel.Score[p], g.score[p]) << p;
      EXPECT_EQ(Spel.Niveau[p], g.niveau[p]) << p;
      EXPECT_EQ(Spel.GoedOpNiveau[p], g.goed[p]) << p;
      EXPECT_EQ(Spel.Kansen[p], 0) << p;
    }
  }
}

// An announcement belongs to a turn, not to a question: player 2's ten right answers pass under a
// single one. The last two are both for player 2, who is announced again after a wrong answer
// although player 1 is already out.
TEST(SpelLus, ElkeBeurtWordtAangekondigdMetDeSpelerEnZijnNiveau) {
  Machine m;
  SpelKlaarzetten(2);
  ProefSpeler speler;
  speler.zetten = Reeks<Zet>({{1, F}, {10, G}, {5, F}});
  speler.Koppel(m.apparaat);
  SpelLus();
  EXPECT_EQ(
      speler.aankondigingen,
      (std::vector<std::string>{"SPELER  1 NIVEAU  1", "SPELER  2 NIVEAU  1", "SPELER  1 NIVEAU  1",
                                "SPELER  2 NIVEAU  2", "SPELER  1 NIVEAU  1", "SPELER  2 NIVEAU  2",
                                "SPELER  2 NIVEAU  2"}));
}

TEST(SpelLus, HetHogereNiveauSpeeltZijnDeuntjeOpDeAchtergrond) {
  Machine m;
  SpelKlaarzetten(1);
  ProefSpeler speler;
  speler.zetten = Reeks<Zet>({{10, G}, {3, F}});
  // Leaving at the level-up message stops the game there, so no tones of later questions follow
  // the tune in the recording.
  speler.escBijMelding = kNiveau1;
  speler.Koppel(m.apparaat);
  SpelLus();
  ASSERT_TRUE(speler.escGetypt.has_value());
  // T200 L16: 0.075 s a note, L8 twice that, L2 eight times; C, F and A of octave 3 and the C
  // above, each note or rest followed by a rest of its length.
  struct Noot {
    int frequentie;
    double seconden;
  };
  // The lengths before the last note add up to 0.9 s, which is the room the message has to appear
  // in.
  const std::vector<Noot> deuntje = {{528, 0.075}, {0, 0.075}, {704, 0.075}, {0, 0.075},
                                     {880, 0.075}, {0, 0.075}, {1056, 0.15}, {0, 0.15},
                                     {880, 0.075}, {0, 0.075}, {1056, 0.6}};
  const auto& klanken = m.apparaat.Klanken();
  auto begin = std::find_if(klanken.begin(), klanken.end(),
                            [](const console::Klank& k) { return k.frequentie == 528; });
  // If no tone of 528 was found the distance is 0 and the test stops here, before begin is
  // indexed.
  ASSERT_EQ(klanken.end() - begin, static_cast<long>(deuntje.size()));
  for (std::size_t i = 0; i < deuntje.size(); ++i) {
    EXPECT_EQ(begin[i].frequentie, deuntje[i].frequentie) << i;
    EXPECT_NEAR(static_cast<double>(begin[i].duur) / 1e9, deuntje[i].seconden, 1e-6) << i;
  }
  // The message came while the tune was still playing: MB does not wait for it.
  EXPECT_LT(*speler.escGetypt, begin[deuntje.size() - 1].begin);
}

TEST(SpelLus, GeenPlaatsKomtTerugBinnenTwintigVragenVanEenVanBeideSpelers) {
  Machine m;
  SpelKlaarzetten(2);
  ProefSpeler speler;
  // Three right and a wrong answer a turn: 24 questions, all from the 48 places of level 1.
  for (int beurt = 0; beurt < 6; ++beurt) {
    // Six turns give each player three wrong answers, which ends the game at exactly 24 questions.
    // Each has nine right answers, one short of a level-up, so the draw stays in level 1.
    speler.zetten.insert(speler.zetten.end(), {G, G, G, F});
  }
  speler.Koppel(m.apparaat);
  SpelLus();
  ASSERT_EQ(speler.vragen.size(), 24u);
  for (std::size_t i = 0; i < speler.vragen.size(); ++i) {
    // Four questions make a turn: indexes 0 to 3 belong to player 1, 4 to 7 to player 2, and 8 to
    // 11 to player 1 again.
    EXPECT_EQ(speler.vragen[i].speler, static_cast<int>(i / 4 % 2 + 1));
    for (std::size_t j = i + 1; j < speler.vragen.size() && j <= i + 20; ++j) {
      EXPECT_NE(speler.vragen[i].plaats, speler.vragen[j].plaats) << i << " " << j;
    }
  }
}

// With the clock changed during question 1, a wrong answer makes question 2 differ. Changed during
// question 10, the level-up leaves question 11 the same, and the miss there makes question 12 the
// first to differ.
TEST(SpelLus, ElkeRondeZaaitOpnieuwUitDeKlokMaarEenHogerNiveauNiet) {
  // Two games alike in everything but the clock, which in the second is set elsewhere during
  // question `verzet`: from the next pass of the game loop on, the questions differ.
  struct {
    const char* naam;
    std::vector<Zet> zetten;
    std::size_t verzet;     // the question during which the clock is set
    std::size_t gelijkTot;  // the questions before this one are the same in both games
  } gevallen[] = {
      {"a wrong answer ends the pass", {F, F, F}, 1, 1},
      {"a level-up goes on in the same pass", Reeks<Zet>({{10, G}, {3, F}}), 10, 11},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    std::vector<int> plaatsen[2];
    for (int verzetten = 0; verzetten < 2; ++verzetten) {
      Machine m;
      // Both runs start from the same clock value, set before the game is prepared, so any
      // difference comes from the later change.
      m.apparaat.ZetKlok(40000);
      SpelKlaarzetten(1);
      ProefSpeler speler;
      speler.zetten = g.zetten;
      if (verzetten == 1) {
        speler.bijVraag = [&](std::size_t vraag) {
          if (vraag == g.verzet) m.apparaat.ZetKlok(50000);
        };
      }
      speler.Koppel(m.apparaat);
      SpelLus();
      ASSERT_EQ(speler.vragen.size(), g.zetten.size());
      for (const auto& vraag : speler.vragen) plaatsen[verzetten].push_back(vraag.plaats);
    }
    for (std::size_t i = 0; i < g.gelijkTot; ++i) EXPECT_EQ(plaatsen[0][i], plaatsen[1][i]) << i;
    // One question is compared, the first after the new seed; the ones after it may match or not.
    EXPECT_NE(plaatsen[0][g.gelijkTot], plaatsen[1][g.gelijkTot]);
  }
}

// The expected values show when the game books an answer. Points are added by the time G O E D
// shows, but a chance is still there while F O U T or the time-out message shows. The level is
// still 1 at the level-up message and 2 on the next announcement.
TEST(SpelLus, EscBeeindigtHetSpelMeteenWaarHijOokKomt) {
  struct {
    const char* naam;
    std::vector<Zet> zetten;
    std::set<int> escBijAankondiging;
    std::optional<std::string> escBijMelding;
    std::optional<double> escNaAntwoord;
    std::size_t vragen;
    int score, niveau, kansen;
    // A second is about 18.2 ticks, so 9 allows half a second, 45 about two and a half and 73
    // about four. Rounding to whole ticks means that 0 still allows just under half a tick, some
    // 27 ms.
    long hoogstensTicks;  // from Esc to the end of the game
  } gevallen[] = {
      {"on the first announcement", {}, {1}, {}, {}, 0, 0, 1, 3, 1},
      {"at the question", {Zet::Esc}, {}, {}, {}, 1, 0, 1, 3, 0},
      {"in the pause after the answer", {G}, {}, {}, 1.0, 1, 0, 1, 3, 18},
      {"while T I J D   I S   O M shows, at the end of the unchecked 2-second pause",
       {T},
       {},
       kTijd,
       {},
       1,
       0,
       1,
       3,
       45},
      {"while F O U T shows", {F}, {}, kFout, {}, 1, 0, 1, 3, 9},
      {"while G O E D shows: the points are in, the answer not counted",
       {G},
       {},
       kGoed,
       {},
       1,
       10,
       1,
       3,
       9},
      {"at the level-up message: the level stays",
       Reeks<Zet>({{10, G}}),
       {},
       kNiveau1,
       {},
       10,
       100,
       1,
       3,
       73},
      {"on the announcement after a level-up",
       Reeks<Zet>({{10, G}}),
       {2},
       {},
       {},
       10,
       100,
       2,
       3,
       1},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    Machine m;
    SpelKlaarzetten(1);
    ProefSpeler speler;
    speler.zetten = g.zetten;
    speler.escBijAankondiging = g.escBijAankondiging;
    speler.escBijMelding = g.escBijMelding;
    speler.escNaAntwoord = g.escNaAntwoord;
    speler.Koppel(m.apparaat);
    SpelLus();
    EXPECT_EQ(Spel.Afgebroken, 1);
    ASSERT_TRUE(speler.escGetypt.has_value());
    // The loop has returned by now, so the device's time is the moment the game ended. For the Esc
    // planned after an answer, escGetypt is the moment it was due, not when it was queued.
    EXPECT_LE(TicksTussen(*speler.escGetypt, m.apparaat.Nu()), g.hoogstensTicks);
    EXPECT_EQ(speler.vragen.size(), g.vragen);
    EXPECT_EQ(Spel.Score[1], g.score);
    EXPECT_EQ(Spel.Niveau[1], g.niveau);
    EXPECT_EQ(Spel.Kansen[1], g.kansen);
    // Breaking off skips the game-over screen, which otherwise appears for each player who runs
    // out of chances.
    EXPECT_TRUE(speler.afgelopen.empty());
  }
}

// The prompt of the announcement is still on row 24, while row 22, where the play screen shows the
// error count, is blank over its full width.
TEST(SpelLus, EscBijEenAankondigingLaatHetSpeelschermOngetekend) {
  Machine m;
  SpelKlaarzetten(1);
  ProefSpeler speler;
  speler.escBijAankondiging = {1};
  speler.Koppel(m.apparaat);
  SpelLus();
  EXPECT_EQ(Machine::Rij(24, 30, 50), "Druk op de spatiebalk");
  EXPECT_EQ(Machine::Rij(22), std::string(80, ' '));
}
