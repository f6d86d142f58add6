#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/afspeler.h"
#include "console/opname.h"
#include "console/opnemer.h"
#include "game/spel_staat.h"
#include "highscore/tijdelijke_map.h"
#include "klas_pagina.h"
#include "klas_speler.h"
#include "server/naspelen.h"
#include "state/spel_toestand.h"

namespace {

using A = Antwoord;

// The game entered into a class's directory that holds the class's file as the page had it.
Naspeling SpeelNa(const std::string& opname, double zaad, const std::string& tabelVoor,
                  std::string& tabelNa) {
  TijdelijkeMap map;
  SchrijfBytes("LANDWIJ.HS", tabelVoor);
  const console::GelezenOpname gelezen = console::OpnameLezen(opname);
  EXPECT_TRUE(gelezen.goed) << gelezen.fout;
  Naspeling n = Inschrijven(gelezen.opname, zaad, map.pad());
  tabelNa = LeesBytes(map.pad() / "LANDWIJ.HS");
  return n;
}

struct Geval {
  const char* naam;
  KlasSpeler speler;
  std::vector<std::vector<std::int32_t>> scores;  // per game, per player; none: Esc ended it
  std::size_t meerTijdBijVraag = 0;  // the page's "more time" switched to 3 as this question comes
};

std::vector<A> Herhaald(A zet, int keer) {
  return std::vector<A>(static_cast<std::size_t>(keer), zet);
}

std::vector<A> Na(std::vector<A> a, const std::vector<A>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::vector<Geval> Gevallen() {
  std::vector<Geval> g;
  // A level up after ten right answers, then the last tick before the time is out, right.
  g.push_back({"a level up and a key in the last tick", {}, {{120}}});
  g.back().speler.plan = Na(Herhaald(A::Goed, 11), {A::LaatsteTik, A::Fout, A::TijdOm, A::Fout});
  g.back().speler.namen = {
      "Ren\x82"
      "e"};  // René, é being CP437's 0x82
  g.push_back({"two players, both named", {}, {{30, 20}}});
  g.back().speler.spelers = "2";
  g.back().speler.plan = {A::Goed, A::Goed, A::Goed,   A::Fout, A::Goed, A::Goed,
                          A::Fout, A::Fout, A::TijdOm, A::Fout, A::Fout};
  g.back().speler.namen = {"Anna", "Bram"};
  g.push_back({"Esc in a game, then a game of three wrong answers", {}, {{}, {0}}});
  g.back().speler.spellen = 2;
  g.back().speler.plan = {A::Goed, A::Esc};
  // Three times the time from the next question on: the pupil answers after 25 s, in time.
  g.push_back({"more time switched on during the game", {}, {{30}}, 1});
  g.back().speler.plan = {A::Goed, A::LaatsteTik, A::LaatsteTik, A::Fout, A::Fout, A::Fout};
  g.back().speler.namen = {"Tijd"};
  g.push_back({"two games into one table", {}, {{20}, {40}}});
  g.back().speler.spellen = 2;
  g.back().speler.plan = {A::Goed, A::Goed, A::Fout, A::Fout, A::Fout, A::Goed,
                          A::Goed, A::Goed, A::Goed, A::Fout, A::Fout, A::Fout};
  g.back().speler.namen = {"eerste", "tweede"};
  return g;
}

}  // namespace

TEST(Naspelen, ElkEerlijkGespeeldSpelSpeeltPreciesZoNa) {
  for (Geval& g : Gevallen()) {
    SCOPED_TRACE(g.naam);
    TijdelijkeMap map;
    KlasPagina pagina;
    g.speler.bijVraag = [&](std::size_t vraag) {
      if (vraag != g.meerTijdBijVraag) return;
      TijdMaalZetten(3);
      pagina.opnemer.Instelling(3);
    };
    double zaad = 41234.5;
    pagina.Speel(g.speler, [&] { return zaad += 1; });
    ASSERT_EQ(pagina.spellen.size(), g.scores.size());
    for (std::size_t i = 0; i < pagina.spellen.size(); ++i) {
      SCOPED_TRACE(i);
      const KlasPagina::Spel& spel = pagina.spellen[i];
      std::string tabelNa;
      const Naspeling n = SpeelNa(spel.opname, spel.zaad, spel.tabelVoor, tabelNa);
      const bool afgebroken = g.scores[i].empty();
      EXPECT_EQ(n.uitslag,
                afgebroken ? Naspeling::Uitslag::Afgebroken : Naspeling::Uitslag::Gespeeld)
          << n.reden;
      if (afgebroken) continue;
      for (std::size_t k = 0; k < g.scores[i].size(); ++k)
        EXPECT_EQ(n.score[k + 1], g.scores[i][k]);
      EXPECT_EQ(tabelNa, spel.tabelNa) << "the replay wrote the table the page wrote";
    }
  }
}

namespace {

// One honest game of 120 points and its recording, played once for the tests below.
const KlasPagina::Spel& EerlijkSpel() {
  static const KlasPagina::Spel spel = [] {
    TijdelijkeMap map;
    KlasPagina pagina;
    KlasSpeler speler;
    speler.plan = Herhaald(A::Goed, 12);
    speler.namen = {"Ren\x82"};
    pagina.Speel(speler, [] { return 1000.0; });
    return pagina.spellen.at(0);
  }();
  return spel;
}

// The items of a recording, its header first.
std::vector<std::string> Items(const std::string& opname) {
  std::vector<std::string> items;
  std::size_t begin = 0;
  for (std::size_t eind; (eind = opname.find('\n', begin)) != std::string::npos; begin = eind + 1) {
    items.push_back(opname.substr(begin, eind - begin));
  }
  return items;
}

std::string Samen(const std::vector<std::string>& items) {
  std::string tekst;
  for (const std::string& item : items) tekst += item + "\n";
  return tekst;
}

// The index of the first wait that returned this key.
std::size_t WachtMet(const std::vector<std::string>& items, const std::string& toets) {
  for (std::size_t i = 1; i < items.size(); ++i) {
    if (items[i][0] == 'w' && items[i].ends_with(":" + toets)) return i;
  }
  ADD_FAILURE() << "no wait returned " << toets;
  return 0;
}

}  // namespace

TEST(Naspelen, EenInvoerDieHetSpelNietTotHetEindSpeeltWordtGeweigerd) {
  const KlasPagina::Spel& spel = EerlijkSpel();
  const std::vector<std::string> items = Items(spel.opname);
  struct {
    const char* naam;
    std::vector<std::string> items;
    const char* reden;
  } gevallen[] = {
      {"cut short", {items.begin(), items.end() - 5}, "the input ends before the game"},
      {"a wait too many",
       [&] {
         auto i = items;
         i.push_back("w:20");
         return i;
       }(),
       "the input goes on after the game"},
      {"a moment of the clock for a wait",
       [&] {
         auto i = items;
         i[WachtMet(i, "20")] = "t";
         return i;
       }(),
       "the input does not follow the game"},
      {"an empty wait before its moment (the clock held still)",
       [&] {
         auto i = items;
         // The first wait of a question that had no key: made to return at once.
         for (std::size_t n = WachtMet(i, "20"); n < i.size(); ++n) {
           if (i[n].starts_with("w") && i[n].find(':') == std::string::npos && i[n] != "w") {
             i[n] = "w";
             break;
           }
         }
         return i;
       }(),
       "a wait ended before its moment"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    std::string tabelNa;
    const Naspeling n = SpeelNa(Samen(g.items), spel.zaad, spel.tabelVoor, tabelNa);
    EXPECT_EQ(n.uitslag, Naspeling::Uitslag::Afwijking);
    EXPECT_EQ(n.reden, g.reden);
    EXPECT_EQ(tabelNa, spel.tabelVoor) << "the table is left as it was";
  }
}

// An input changed on its way, or played with another seed than the server gave, is another
// game: the row the page entered does not come of it.
TEST(Naspelen, EenVeranderdeInvoerOfEenAnderZaadGeeftDeRijVanDePaginaNiet) {
  const KlasPagina::Spel& spel = EerlijkSpel();
  std::vector<std::string> items = Items(spel.opname);
  std::string anders = spel.opname;
  // The first answer: the page answered right, the change a letter further.
  for (std::size_t i = 1; i < items.size(); ++i) {
    const std::size_t dubbel = items[i].find(':');
    if (items[i][0] != 'w' || dubbel == std::string::npos) continue;
    const std::string toets = items[i].substr(dubbel + 1);
    if (toets.size() == 2 && toets >= "41" && toets <= "4c") {
      items[i].back() = items[i].back() == 'c' ? 'b' : static_cast<char>(items[i].back() + 1);
      break;
    }
  }
  struct {
    const char* naam;
    std::string opname;
    double zaad;
  } gevallen[] = {
      {"an answer changed", Samen(items), spel.zaad},
      {"another seed", spel.opname, spel.zaad + 1},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    std::string tabelNa;
    const Naspeling n = SpeelNa(g.opname, g.zaad, spel.tabelVoor, tabelNa);
    EXPECT_FALSE(n.uitslag == Naspeling::Uitslag::Gespeeld && tabelNa == spel.tabelNa);
  }
  std::string tabelNa;
  EXPECT_EQ(SpeelNa(spel.opname, spel.zaad, spel.tabelVoor, tabelNa).score[1], 120);
  EXPECT_EQ(tabelNa, spel.tabelNa);
}
