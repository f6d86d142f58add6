#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/antwoordklok.h"
#include "game/spel.h"
#include "game/spelverloop.h"
#include "game/vraag.h"
#include "machine.h"
#include "proefspeler.h"

TEST(KlokTik, DeHonderdsteTikIsDeEersteOnderNul) {
  Machine m;
  Spel.Tijd = 10;
  for (int tik = 1; tik <= 99; ++tik) KlokTik();
  EXPECT_GE(Spel.Tijd, 0);
  // Each step takes slightly more than 0.1: 99 steps remove 9.9000019, and the hundredth brings
  // the total to 10.0000019, just past zero.
  EXPECT_NEAR(Spel.Tijd, 0.0999981, 1e-7);
  KlokTik();
  EXPECT_LT(Spel.Tijd, 0);
  EXPECT_NEAR(Spel.Tijd, -0.0000019, 1e-7);
}

TEST(Antwoordklok, LooptAfTweehonderdTikkenNaHetInstellen) {
  // A key at 199 ticks is still an answer; without one the question ends at 200 ticks. Arming
  // restarts the count, whenever it was armed before.
  struct {
    std::optional<double> toets;  // ticks after arming
    bool beantwoord;
    // A key between two ticks counts at the next one, so 150.5 ends at 151; a key at 201 comes too
    // late.
    long einde;  // ticks after arming
  } gevallen[] = {{199, true, 199}, {150.5, true, 151}, {{}, false, 200}, {201, false, 200}};
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.toets.value_or(-1));
    Machine m;
    SpelKlaarzetten(1);
    Spel.Speler = 1;
    KlokStarten();
    // Lets the first arming run for a tick, so a second one that did not restart the count would
    // end the silent case early.
    Pc.Wacht(0.05);  // one tick
    const console::Tijdstip gewapend = m.apparaat.Nu();
    KlokStarten();
    if (g.toets) {
      m.apparaat.ToetsOp(static_cast<double>(gewapend + console::TicksNaarTijd(*g.toets)) / 1e9,
                         "a");
    }
    // A marker that no judgement is expected to write, so any change shows that an answer was
    // judged.
    Spel.AntwoordGoed = 7;
    StelVraag(Spel.AntwoordGoed, Spel.JuisteLetter);
    Pc.TimerUit();
    EXPECT_EQ(TicksTussen(gewapend, m.apparaat.Nu()), g.einde);
    EXPECT_EQ(Spel.Tijd < 0, !g.beantwoord);
    // After a time-out the judgement of the question before stays.
    EXPECT_EQ(Spel.AntwoordGoed != 7, g.beantwoord);
    EXPECT_EQ(Machine::Rij(14, 30, 30), g.beantwoord ? "A" : " ");
    EXPECT_EQ(m.apparaat.Klanken().empty(), !g.beantwoord);
  }
}

TEST(Antwoordklok, MeerTijdLooptAfBijHetVeelvoudVanDeTikken) {
  // With the time two or three times as long, a key just before the end is still an answer and
  // without one the question ends at twice or three times 200 ticks.
  struct {
    std::int16_t maal;
    std::optional<double> toets;  // ticks after arming
    bool beantwoord;
    long einde;  // ticks after arming
  } gevallen[] = {{1, {}, false, 200},  {2, 399, true, 399}, {2, {}, false, 400},
                  {2, 401, false, 400}, {3, 599, true, 599}, {3, {}, false, 600}};
  for (const auto& g : gevallen) {
    SCOPED_TRACE(testing::Message() << g.maal << " x, key " << g.toets.value_or(-1));
    Machine m;
    SpelKlaarzetten(1);
    Spel.Speler = 1;
    Spel.TijdMaal = g.maal;
    const console::Tijdstip gewapend = m.apparaat.Nu();
    KlokStarten();
    if (g.toets) {
      m.apparaat.ToetsOp(static_cast<double>(gewapend + console::TicksNaarTijd(*g.toets)) / 1e9,
                         "a");
    }
    StelVraag(Spel.AntwoordGoed, Spel.JuisteLetter);
    Pc.TimerUit();
    EXPECT_EQ(TicksTussen(gewapend, m.apparaat.Nu()), g.einde);
    EXPECT_EQ(Spel.Tijd < 0, !g.beantwoord);
  }
}

TEST(Antwoordklok, StaatStilTijdensDeTerugmelding) {
  for (Zet zet : {Zet::Goed, Zet::Fout}) {
    Machine m;
    SpelKlaarzetten(1);
    ProefSpeler speler;
    speler.zetten = {zet};
    speler.bedenktijd = 3;
    speler.Koppel(m.apparaat);
    BeurtDoorgeven();
    BeurtAankondigen();
    const console::Tijdstip begin = m.apparaat.Nu();
    EenVraag();
    ASSERT_EQ(speler.vragen.size(), 1u);
    EXPECT_GT(TicksTussen(begin, m.apparaat.Nu()), 150);
    EXPECT_EQ(Spel.Tijd, speler.vragen[0].tijd);
    EXPECT_LT(Spel.Tijd, 10 - 2.5);
  }
}

TEST(NieuwSpel, ZetHetSpelOpnieuwKlaarVoorEenOfTweeSpelers) {
  for (std::int16_t spelers : {std::int16_t{1}, std::int16_t{2}}) {
    Machine m;
    Spel.AantalSpelers = spelers;
    Spel.Speler = 1;
    Spel.Score = {0, 120, 40};
    Spel.Niveau = {0, 4, 12};
    Spel.GoedOpNiveau = {0, 9, 3};
    Spel.Kansen = {0, 1, 2};
    Spel.LaatstGevraagd.fill(17);
    NieuwSpel();
    // Player 2 is set even in a game for one, because VolgendeSpeler then passes the turn to
    // player 1.
    EXPECT_EQ(Spel.Speler, 2);
    EXPECT_EQ(Spel.Score, (std::array<std::int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(Spel.Niveau, (std::array<std::int16_t, 3>{0, 1, 1}));
    EXPECT_EQ(Spel.GoedOpNiveau, (std::array<std::int16_t, 3>{0, 0, 0}));
    EXPECT_EQ(Spel.Kansen[1], 3);
    EXPECT_EQ(Spel.Kansen[2], spelers == 2 ? 3 : 0);
    EXPECT_EQ(Spel.LaatstGevraagd, (std::array<std::int16_t, 21>{}));  // entries 1 to 20 empty
    // The first turn of the game is player 1's.
    VolgendeSpeler();
    EXPECT_EQ(Spel.Speler, 1);
  }
}
