#include <gtest/gtest.h>

#include <vector>

#include "console/toetsen.h"
#include "gouden_banner.h"
#include "machine.h"
#include "screen/titelscherm.h"

namespace {

const std::string kRegel = console::NaarUtf8(console::Herhaal(console::Cp437("═"), 80));

// Runs the title screen until `stop` seconds have passed, then presses the space bar; gives row 21
// as shown after each scroll step.
std::vector<std::string> SchuifStanden(Machine& m, double stop) {
  std::vector<std::string> standen;
  m.apparaat.BijElkBeeld([&](const console::Beeld& b) {
    const std::string rij = console::NaarUtf8(b.Tekst(21));
    if (standen.empty() || standen.back() != rij) standen.push_back(rij);
  });
  m.apparaat.ToetsOp(stop, " ");
  TitelScherm();
  return standen;
}

}  // namespace

TEST(TitelScherm, Indeling) {
  Machine m;
  m.apparaat.ToetsOp(1, console::kEsc);
  TitelScherm();
  EXPECT_EQ(Machine::Rij(1, 1, 4), "██▀▀");
  EXPECT_EQ(Machine::Rij(2, 7, 15), "Friesland");
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Machine::Rij(10 + i, 1, 78), kGoudenBanner[i]) << "row " << 10 + i;
  }
  EXPECT_EQ(Machine::Cel(10, 80).teken, ' ');
  EXPECT_EQ(Machine::Rij(20), kRegel);
  EXPECT_EQ(Machine::Rij(22), kRegel);
  EXPECT_EQ(Machine::Rij(24),
            std::string(29, ' ') + "Druk op de spatiebalk" + std::string(30, ' '));
  EXPECT_EQ(Machine::Rij(25), std::string(33, ' ') + "[Esc] = Einde" + std::string(34, ' '));
  EXPECT_EQ(Machine::Cel(20, 1).voorgrond, 15);
  EXPECT_EQ(Machine::Cel(24, 30).voorgrond, 15);
  EXPECT_EQ(Machine::Cel(25, 34).voorgrond, 7);
  for (int rij = 15; rij <= 19; ++rij) EXPECT_EQ(Machine::Rij(rij), std::string(80, ' '));
  EXPECT_EQ(Spel.Einde, 1);
}

TEST(TitelScherm, DeRegelVanDeMakerSchuiftEnLooptRondAanDeRechterrand) {
  Machine m;
  const auto standen = SchuifStanden(m, 10);
  ASSERT_GT(standen.size(), 70u);
  // Step 1 prints copy A at column 15 and copy B at column 55.
  EXPECT_EQ(standen[1].substr(14, 14), " ZOR Software ");
  EXPECT_EQ(standen[1].substr(54, 14), " ZOR Software ");
  // Step 54: A at column 68, 13 characters to column 80 and the last blank at column 1.
  const std::string& a68 = standen[54];
  EXPECT_EQ(a68.substr(67, 13), " ZOR Software");
  EXPECT_EQ(a68.substr(27, 14), " ZOR Software ");  // B at column 28
  // Step 66: A at column 80, its leading blank there and the other 13 characters at 1-13.
  const std::string& a80 = standen[66];
  EXPECT_EQ(a80.substr(0, 13), "ZOR Software ");
  EXPECT_EQ(a80.substr(79, 1), " ");
  // Step 67: A whole again from column 1.
  EXPECT_EQ(standen[67].substr(0, 14), " ZOR Software ");
}

TEST(TitelScherm, OngeveerNegenStappenPerSeconde) {
  Machine m;
  const auto standen = SchuifStanden(m, 10);
  // A step is the 0.1-second wait, two ticks: 91 steps in ten seconds, plus the start.
  EXPECT_NEAR(static_cast<double>(standen.size()), 92, 1);
}

TEST(TitelScherm, FonkelingenKleurenAlleenDeVolleBlokkenVanRijElfTotVeertien) {
  for (auto soort : {console::Weergave::Kleur, console::Weergave::Monochroom}) {
    Machine m(soort);
    m.apparaat.ToetsOp(120, console::kEsc);
    TitelScherm();
    int gekleurd = 0;
    std::vector<bool> gezien(16);
    for (int rij = 1; rij <= 25; ++rij) {
      for (int kolom = 1; kolom <= 80; ++kolom) {
        const auto& cel = Machine::Cel(rij, kolom);
        const bool blok = cel.teken == 0xDB && rij >= 11 && rij <= 14;
        if (!blok || cel.voorgrond == 15) continue;
        ++gekleurd;
        gezien[cel.voorgrond] = true;
      }
    }
    for (int kolom = 1; kolom <= 80; ++kolom) {
      if (Machine::Cel(10, kolom).teken == 0xDB) {
        EXPECT_EQ(Machine::Cel(10, kolom).voorgrond, 15);
      }
      for (int rij = 15; rij <= 19; ++rij) EXPECT_EQ(Machine::Cel(rij, kolom).teken, ' ');
    }
    EXPECT_GT(gekleurd, 50);
    const bool mono = soort == console::Weergave::Monochroom;
    for (int kleur : {1, 8, 9}) EXPECT_EQ(gezien[kleur], !mono) << kleur;
    EXPECT_FALSE(gezien[0]);
  }
}

TEST(TitelScherm, MetMinderBewegingStaatHetStil) {
  Machine m;
  Spel.MinderBeweging = 1;
  std::vector<std::string> standen;  // row 21 as it changes
  int gekleurd = 0;                  // banner blocks seen in another colour than white
  m.apparaat.BijElkBeeld([&](const console::Beeld& b) {
    const std::string rij = console::NaarUtf8(b.Tekst(21));
    if (standen.empty() || standen.back() != rij) standen.push_back(rij);
    for (int r = 10; r <= 14; ++r) {
      for (int k = 1; k <= 80; ++k) {
        const console::Cel& cel = b.cellen[static_cast<std::size_t>((r - 1) * 80 + (k - 1))];
        if (cel.teken == 0xDB && cel.voorgrond != 15) ++gekleurd;
      }
    }
  });
  m.apparaat.ToetsOp(10, " ");
  TitelScherm();
  // Row 21 blank, then both copies where the first step puts them, for all the ten seconds.
  ASSERT_EQ(standen.size(), 2u);
  EXPECT_EQ(standen[1].substr(14, 14), " ZOR Software ");
  EXPECT_EQ(standen[1].substr(54, 14), " ZOR Software ");
  EXPECT_EQ(gekleurd, 0);
  EXPECT_EQ(Spel.Einde, 0) << "the space bar goes on";
}

TEST(TitelScherm, ElkeVerkeerdeToetsVanEenSalvoGeeftEenToon) {
  Machine m;
  for (const auto& toets : {std::string("x"), console::kOmhoog, console::Functietoets(1),
                            std::string("\r"), std::string("7")}) {
    m.apparaat.ToetsOp(1, toets);
  }
  m.apparaat.ToetsOp(2, console::kEsc);
  TitelScherm();
  ASSERT_EQ(m.apparaat.Klanken().size(), 5u);
  for (const auto& klank : m.apparaat.Klanken()) {
    EXPECT_EQ(klank.frequentie, 200);
    EXPECT_EQ(klank.duur, console::TicksNaarTijd(2));
  }
  EXPECT_EQ(Spel.Einde, 1);
}

TEST(TitelScherm, EenSpatieVlakNaHetLegenVanDeBufferKeertTerugZonderSchuifstap) {
  Machine m;
  m.apparaat.Toets("q");  // thrown away by the emptying
  // The space comes in between the emptying's last look and the next read.
  int keer = 0;
  m.apparaat.Reageer([&](const console::Beeld&, console::Tijdstip) {
    return ++keer == 3 ? std::vector<std::string>{" "} : std::vector<std::string>{};
  });
  TitelScherm();
  EXPECT_EQ(Machine::Rij(21), std::string(80, ' '));
  EXPECT_EQ(Spel.Einde, 0);
  EXPECT_TRUE(m.apparaat.Klanken().empty());
  EXPECT_EQ(m.apparaat.Nu(), 0);
  Pc.Print("x");  // the colour left in force is light grey on black
  EXPECT_EQ(Machine::Cel(Pc.CursorRij(), Pc.CursorKolom() - 1), (console::Cel{'x', 7, 0}));
}

TEST(TitelScherm, EscKeertTerugMetEindeWatErOokVoorafKwam) {
  Machine m;
  m.apparaat.ToetsOp(1, "a");
  m.apparaat.ToetsOp(1, console::kEsc);
  TitelScherm();
  EXPECT_EQ(Spel.Einde, 1);
  EXPECT_LT(m.apparaat.Nu(), console::TicksNaarTijd(1.5 * 18.2065));
}

TEST(TitelScherm, NaHetPlakkenVanDuizendToetsenWordtEscBinnenTweeSecondenGelezen) {
  Machine m;
  // A key each millisecond for a second: each that the buffer takes gets the wrong-key tone,
  // and the tones soon fill their queue, so the title reads a key only every 2 ticks.
  for (int n = 0; n < 1000; ++n) m.apparaat.ToetsOp(1 + n / 1000.0, "x");
  const double esc = 2.25;
  m.apparaat.ToetsOp(esc, console::kEsc);
  TitelScherm();
  EXPECT_EQ(Spel.Einde, 1);
  EXPECT_LE(m.apparaat.Nu(), console::TicksNaarTijd((esc + 2) * 18.2065));
  for (const console::Klank& klank : m.apparaat.Klanken()) EXPECT_EQ(klank.frequentie, 200);
}
