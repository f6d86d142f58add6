#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/toetsen.h"
#include "machine.h"

using console::TicksNaarTijd;

TEST(Toetsenbord, ToetsenKomenOpVolgordeEnKijkenOfErEenWachtLaatZeStaan) {
  Machine m;
  m.apparaat.Toets("a");
  m.apparaat.Toets(console::kLinks);
  EXPECT_TRUE(Pc.ToetsWacht());
  EXPECT_TRUE(Pc.ToetsWacht());
  EXPECT_EQ(Pc.LeesToets(), "a");
  EXPECT_EQ(Pc.LeesToets(), std::string("\0K", 2));
  EXPECT_EQ(Pc.LeesToets(), "");
}

TEST(Toetsenbord, DeDerdeLegePeilingOpRijSlaaptEenTikEnEenToetsBeeindigtDeSlaap) {
  Machine m;
  EXPECT_EQ(Pc.LeesToets(), "");
  EXPECT_EQ(Pc.LeesToets(), "");
  EXPECT_EQ(Pc.Ticks(), 0);  // two checks in a row cost no time
  EXPECT_EQ(Pc.LeesToets(), "");
  EXPECT_EQ(m.apparaat.Nu(), TicksNaarTijd(1));
  EXPECT_EQ(Pc.Ticks(), 1);  // the clock read keeps the next empty poll to one tick
  EXPECT_EQ(Pc.LeesToets(), "");
  EXPECT_EQ(Pc.Ticks(), 2);
  Pc.Wacht(0.1);  // a wait starts the count again
  EXPECT_EQ(Pc.LeesToets(), "");
  EXPECT_EQ(Pc.LeesToets(), "");
  EXPECT_EQ(Pc.Ticks(), 4);
  m.apparaat.ToetsOp(4.5 / 18.2065, "x");
  EXPECT_EQ(Pc.LeesToets(), "x");
  EXPECT_EQ(m.apparaat.Nu(), TicksNaarTijd(4.5));  // the key ends the sleep at once
}

// The headless machine with a record of how long each wait for input was allowed to last.
struct WachtMeter : console::Headless {
  std::vector<console::Tijdstip> grenzen;
  std::vector<std::string> WachtOpInvoer(console::Tijdstip tot) override {
    grenzen.push_back(tot);
    return Headless::WachtOpInvoer(tot);
  }
};

TEST(Toetsenbord, EenLusDieAlleenToetsenLeestSlaaptTotEenToetsOfDeVolgendeGebeurtenisVanDeTimer) {
  const console::Tijdstip tik = TicksNaarTijd(1);
  const console::Tijdstip gebeurtenis = TicksNaarTijd(2);  // the period of 0.1 s: 2 ticks
  struct {
    const char* wat;
    std::function<void()> tussendoor;  // what the loop does between two reads
    bool timer;
    // The moments until which the third to the sixth read may sleep.
    std::vector<console::Tijdstip> grenzen;
  } gevallen[] = {
      // The fourth read waits for a key; none will come.
      {"nothing", [] {}, false, {tik, console::kNooit}},
      {"nothing, the timer on", [] {}, true, {tik, gebeurtenis, 2 * gebeurtenis, 3 * gebeurtenis}},
      {"reads the clock", [] { Pc.Ticks(); }, false, {tik, 2 * tik, 3 * tik, 4 * tik}},
      {"reads the time of day", [] { Pc.KlokSeconden(); }, false, {tik, 2 * tik, 3 * tik, 4 * tik}},
      {"draws", [] { Pc.PrintOp(1, 1, "x"); }, false, {tik, 2 * tik, 3 * tik, 4 * tik}},
      {"draws a random number", [] { Pc.Willekeurig(); }, false, {tik, 2 * tik, 3 * tik, 4 * tik}},
      {"sounds a tone", [] { Pc.Geluid(0, 0); }, false, {tik, 2 * tik, 3 * tik, 4 * tik}},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.wat);
    WachtMeter apparaat;
    Pc.Koppel(apparaat);
    if (g.timer) {
      Pc.TimerZetten(0.1, [] {});
      Pc.TimerAan();
    }
    try {
      for (int lezing = 1; lezing <= 6; ++lezing) {
        EXPECT_EQ(Pc.LeesToets(), "");
        g.tussendoor();
      }
    } catch (const console::Headless::Gestopt&) {
    }
    ASSERT_GE(apparaat.grenzen.size(), 2u);
    EXPECT_EQ(apparaat.grenzen[0], 0);  // the first two reads only look
    EXPECT_EQ(apparaat.grenzen[1], 0);
    const std::vector<console::Tijdstip> grenzen(apparaat.grenzen.begin() + 2,
                                                 apparaat.grenzen.end());
    EXPECT_EQ(grenzen, g.grenzen);
  }
}

TEST(Toetsenbord, EenToetsBeeindigtEenEindelozeWachtMeteenEnDeLusLeertOpnieuw) {
  WachtMeter apparaat;
  Pc.Koppel(apparaat);
  apparaat.ToetsOp(1000, "a");
  std::string toets;
  while (toets.empty()) toets = Pc.LeesToets();
  EXPECT_EQ(toets, "a");
  const console::Tijdstip toen = TicksNaarTijd(1000 * 18.2065);
  EXPECT_EQ(apparaat.Nu(), toen);
  EXPECT_EQ(apparaat.grenzen.back(), console::kNooit);
  // After a key the loop acts on it: the next empty reads look twice, then sleep a tick.
  apparaat.grenzen.clear();
  for (int lezing = 0; lezing < 3; ++lezing) Pc.LeesToets();
  EXPECT_EQ(apparaat.grenzen,
            (std::vector<console::Tijdstip>{toen, toen, toen + TicksNaarTijd(1)}));
  EXPECT_THROW(Pc.LeesToets(), console::Headless::Gestopt);  // nothing more will come
}

TEST(Headless, EenEindelozeWachtVraagtEenReagerendeSpelerElkeTikTotAntwoordOfStopmoment) {
  for (const double antwoordNa : {2.0, 20.0}) {
    Machine m;
    m.apparaat.StopNa(10);
    console::Tijdstip gevraagd = -1;
    m.apparaat.Reageer([&](const console::Beeld&, console::Tijdstip nu) {
      gevraagd = nu;
      return nu >= TicksNaarTijd(antwoordNa * 18.2065) ? std::vector<std::string>{"k"}
                                                       : std::vector<std::string>{};
    });
    std::string toets;
    try {
      while (toets.empty()) toets = Pc.LeesToets();
    } catch (const console::Headless::Gestopt&) {
    }
    if (antwoordNa < 10) {
      // 2 s is 36.4 ticks: the player sees the screen at the 37th.
      EXPECT_EQ(toets, "k");
      EXPECT_EQ(gevraagd, 37 * TicksNaarTijd(1));
    } else {
      EXPECT_EQ(toets, "");  // 10 s is 182.065 ticks: the last look is at the 182nd
      EXPECT_EQ(gevraagd, 182 * TicksNaarTijd(1));
    }
  }
}

TEST(Toetsenbord, DeBufferHoudtVijftienToetsenEnEenToetsDieHemVolVindtGaatVerloren) {
  Machine m;
  const std::string getypt = "abcdefghijklmnopqrst";  // 20 keys at once
  for (char c : getypt) m.apparaat.Toets(std::string(1, c));
  m.apparaat.ToetsOp(1, "u");  // after a read has made room
  std::string gelezen;
  while (gelezen.size() < 16) gelezen += Pc.LeesToets();
  EXPECT_EQ(gelezen, "abcdefghijklmnou");
}

TEST(Toetsenbord, ToetsenGetyptTijdensEenWachtBlijvenInDeBuffer) {
  Machine m;
  m.apparaat.ToetsOp(0.5, "q");
  Pc.Wacht(1);
  EXPECT_EQ(Pc.Ticks(), 18);
  EXPECT_EQ(Pc.LeesToets(), "q");
}

TEST(Toetsenbord, BufferLegenGooitWegWatWacht) {
  Machine m;
  for (const char* t : {"a", "b", " "}) m.apparaat.Toets(t);
  Pc.BufferLegen();
  EXPECT_FALSE(Pc.ToetsWacht());
}
