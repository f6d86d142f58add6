// The soak: two-player games on the headless machine, one after another, for 100,000 questions in
// virtual time. After every question the place, the turn, the levels, the chances and the scores
// are held against the rules, and at the end the memory must be where it was.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "game/spel.h"
#include "game/spelverloop.h"
#include "machine.h"
#include "proefspeler.h"

namespace {

constexpr std::size_t kVragen = 100'000;
constexpr long kGeheugenMarge = 256 * 1024;  // bytes the resident set may grow by

// AddressSanitizer holds freed memory back in quarantine, so the resident set says nothing there;
// its leak check stands in for the measure.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kGeheugenMeetbaar = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kGeheugenMeetbaar = false;
#else
constexpr bool kGeheugenMeetbaar = true;
#endif
#else
constexpr bool kGeheugenMeetbaar = true;
#endif

// Resident memory of this process in bytes.
long Resident() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

// The places of level `niveau`: its block of the table, or the whole table above level 10.
bool InNiveau(int plaats, int niveau) {
  if (niveau > 10) return plaats >= 1 && plaats <= 785;
  int begin = 1;
  for (int j = 1; j < niveau; ++j) begin += Spel.NiveauAantal[j];
  return plaats >= begin && plaats < begin + Spel.NiveauAantal[niveau];
}

// The rules of a game as a player sees them: ten points and one step towards the next level for
// a right answer, the turn to the other player after a wrong answer, a time-out or a full level,
// a chance less for the first two, and a player without chances skipped.
struct Regels {
  int speler = 1;
  std::array<int, 3> score{}, niveau{0, 1, 1}, goed{}, kansen{0, 3, 3};

  void Na(Zet zet) {
    const int p = speler;
    bool doorgeven = true;
    if (zet == Zet::Goed) {
      score[p] += 10;
      doorgeven = ++goed[p] == 10;
      if (doorgeven) {
        ++niveau[p];
        goed[p] = 0;
      }
    } else {
      --kansen[p];
    }
    if (doorgeven && kansen[3 - p] > 0) speler = 3 - p;
  }
};

// Mostly right answers, so that a game runs long and climbs far past level 10; now and then a
// wrong answer or a time-out.
std::vector<Zet> Zetten(std::mt19937& toeval, std::size_t aantal) {
  std::vector<Zet> zetten(aantal, Zet::Goed);
  for (Zet& zet : zetten) {
    const auto r = toeval() % 10'000;
    if (r < 4) zet = Zet::Fout;
    if (r >= 4 && r < 6) zet = Zet::TijdOm;
  }
  return zetten;
}

// Question `n` (from 1) as it appears, held against the rules after the questions before it.
void Toets(const std::vector<ProefSpeler::Vraag>& vragen, std::size_t n, const Regels& regels) {
  const ProefSpeler::Vraag& vraag = vragen[n - 1];
  const int p = regels.speler;
  ASSERT_EQ(vraag.speler, p) << "question " << n;
  ASSERT_EQ(vraag.niveau, regels.niveau[p]) << "question " << n;
  ASSERT_TRUE(InNiveau(vraag.plaats, vraag.niveau)) << vraag.plaats << " at question " << n;
  for (std::size_t i = n > 21 ? n - 21 : 0; i + 1 < n; ++i)
    ASSERT_NE(vragen[i].plaats, vraag.plaats) << "question " << n << " and " << i + 1;
  ASSERT_EQ(vraag.fouten.substr(8, 1), std::to_string(3 - regels.kansen[p])) << "question " << n;
  for (int q = 1; q <= 2; ++q) {
    ASSERT_EQ(Spel.Score[q], regels.score[q]) << "player " << q << ", question " << n;
    ASSERT_EQ(Spel.Niveau[q], regels.niveau[q]) << "player " << q << ", question " << n;
    ASSERT_EQ(Spel.GoedOpNiveau[q], regels.goed[q]) << "player " << q << ", question " << n;
    ASSERT_EQ(Spel.Kansen[q], regels.kansen[q]) << "player " << q << ", question " << n;
  }
}

struct Gebroken {};

}  // namespace

TEST(Duurproef, HonderdduizendVragenHoudenDeRegelsEnHetGeheugenVlak) {
  Machine m;
  m.apparaat.StopNa(1e9);
  SpelKlaarzetten(2);
  std::mt19937 toeval(20261220);
  const auto begin = std::chrono::steady_clock::now();
  std::size_t gesteld = 0, spellen = 0;
  long residentNaEersteSpel = 0;
  int hoogsteNiveau = 0;

  while (gesteld < kVragen) {
    if (spellen > 0) NieuwSpel();
    ProefSpeler speler;
    speler.zetten = Zetten(toeval, kVragen - gesteld);
    speler.bedenktijd = 0.2;
    Regels regels;
    speler.bijVraag = [&](std::size_t n) {
      // The tones are only recorded by the test machine: let them go, they are no game memory.
      m.apparaat.KlankenWissen();
      if (n > 1) regels.Na(speler.vragen[n - 2].zet);
      Toets(speler.vragen, n, regels);
      // The first question that breaks a rule ends the soak there.
      if (HasFatalFailure()) throw Gebroken{};
    };
    speler.Koppel(m.apparaat);
    try {
      SpelLus();
    } catch (const Gebroken&) {
      return;
    }
    ASSERT_EQ(Spel.Afgebroken, 0);
    regels.Na(speler.vragen.back().zet);
    EXPECT_EQ(Spel.Score, regels.score);
    EXPECT_EQ(Spel.Kansen, (std::array<std::int16_t, 3>{}));
    gesteld += speler.vragen.size();
    hoogsteNiveau = std::max({hoogsteNiveau, regels.niveau[1], regels.niveau[2]});
    if (++spellen == 1) residentNaEersteSpel = Resident();
  }

  const long residentEinde = Resident();
  const auto seconden =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  std::printf(
      "soak: %zu questions in %zu games, up to level %d, %.1f s; resident %ld KB after "
      "the first game, %ld KB at the end\n",
      gesteld, spellen, hoogsteNiveau, seconden, residentNaEersteSpel / 1024, residentEinde / 1024);
  EXPECT_GE(spellen, 2U);
  EXPECT_GT(hoogsteNiveau, 11);  // past the ten level blocks, into the whole table
  if (kGeheugenMeetbaar) {
    EXPECT_LE(residentEinde, residentNaEersteSpel + kGeheugenMarge);
  }
}
