/*
 * Checks the feedback after a question: message, tones, the bar on the right province, the points
 * and the response to keys. VraagBeantwoord plays a question to its end and returns the moment the
 * feedback starts; Speel then runs the feedback for that outcome, and the tests read the screen,
 * the sounds and the machine's clock. Both must get the same outcome, since the first leaves Spel
 * in the state the second reads. Spel and Pc are shared, so each case makes its own Machine before
 * touching them.
 */
#include "game/terugmelding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/toetsen.h"
#include "game/antwoordklok.h"
#include "game/esc_controle.h"
#include "game/vraag.h"
#include "machine.h"
#include "proefspeler.h"
#include "screen/speelscherm.h"

namespace {

enum class Uitkomst { TijdOm, Fout, Goed };

// Player 1's play screen with a question on it, answered as `uitkomst` says (a time-out after
// the full clock), then the 2-second pause and the Esc check that come before the feedback.
// Gives the moment the feedback begins.
console::Tijdstip VraagBeantwoord(Machine& m, Uitkomst uitkomst) {
  SpelKlaarzetten(1);
  Spel.Speler = 1;
  SpeelScherm();
  // The answer is worked out while the question stands, because StelVraag itself draws the place;
  // entry 20 of the list is the one just asked.
  m.apparaat.Reageer([uitkomst](const console::Beeld&, console::Tijdstip) {
    const int provincie = Spel.PlaatsProvincie[Spel.LaatstGevraagd.at(20)];
    // A wrong letter is that of the next province, with 12 going round to 1: province 3 gives 4,
    // typed as "D", and province 12 gives 1, typed as "A". It stays within 1 to 12 and never
    // equals the right one.
    const int letter = uitkomst == Uitkomst::Goed ? provincie : provincie % 12 + 1;
    if (uitkomst == Uitkomst::TijdOm) return std::vector<std::string>{};
    return std::vector<std::string>{std::string(1, static_cast<char>('A' + letter - 1))};
  });
  KlokStarten();
  StelVraag(Spel.AntwoordGoed, Spel.JuisteLetter);
  Pc.TimerUit();
  // The responder goes before the pause, so that it types no letters into the feedback.
  m.apparaat.Reageer(nullptr);
  Pc.Wacht(2);
  EscControle();
  // Drops the sounds of the question, so that the tests find the feedback's tones alone.
  m.apparaat.KlankenWissen();
  return m.apparaat.Nu();
}

void Speel(Uitkomst uitkomst) {
  switch (uitkomst) {
    case Uitkomst::TijdOm:
      TijdIsOm();
      break;
    case Uitkomst::Fout:
      FoutAntwoord();
      break;
    case Uitkomst::Goed:
      GoedAntwoord();
      break;
  }
}

// Types `toets` `ticks` clock ticks after moment `begin`.
void ToetsNa(Machine& m, console::Tijdstip begin, double ticks, const std::string& toets) {
  m.apparaat.ToetsOp(static_cast<double>(begin + console::TicksNaarTijd(ticks)) / 1e9, toets);
}

// Screen row of the right province: "A" has code 65 and gives row 8, "L" has 76 and gives row 19.
// StelVraag must have filled JuisteLetter first.
int JuisteRij() {
  return 7 + Spel.JuisteLetter[0] - 64;
}

// The bar is black on light grey over all 16 columns; one cell in other colours is enough for
// false.
bool IsBalk(const console::Beeld& scherm) {
  for (int kolom = 52; kolom <= 67; ++kolom) {
    const console::Cel& cel = scherm.Op(JuisteRij(), kolom);
    if (cel.voorgrond != 0 || cel.achtergrond != 7) return false;
  }
  return true;
}

}  // namespace

TEST(Terugmelding, ElkeSoortToontZijnMeldingLaatZijnTonenHorenEnRuimtOp) {
  struct {
    Uitkomst uitkomst;
    std::string melding;
    std::vector<Toon> tonen;
    bool balkBijMelding;  // the right province shows already when the message comes
    bool naamWeg;         // the place name is cleared from its box at the end
    int punten;
  } gevallen[] = {
      {Uitkomst::TijdOm,
       "T I J D   I S   O M",
       {{300, 2}, {750, 2}, {600, 2}, {450, 2}, {300, 2}, {150, 2}},
       false,
       false,
       0},
      {Uitkomst::Fout,
       "F O U T",
       {{750, 2}, {600, 2}, {450, 2}, {300, 2}, {150, 2}},
       true,
       true,
       0},
      {Uitkomst::Goed,
       "G O E D",
       {{300, 2}, {500, 2}, {300, 2}, {500, 2}, {300, 2}, {500, 2}},
       true,
       true,
       10},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.melding);
    Machine m;
    const console::Tijdstip begin = VraagBeantwoord(m, g.uitkomst);
    const std::string naam = Spel.PlaatsNaam[Spel.LaatstGevraagd.at(20)];
    // Keeps the first screen with text in row 18, so that the bar can be judged at the moment the
    // message appears.
    std::optional<console::Beeld> bijMelding;
    m.apparaat.BijElkBeeld([&](const console::Beeld& scherm) {
      if (!bijMelding && scherm.Tekst(18, 1, 39) != std::string(39, ' ')) bijMelding = scherm;
    });
    Speel(g.uitkomst);

    EXPECT_EQ(Spel.Afgebroken, 0);
    // 2 s and ten times 0.5 s, or 1 s, ten times 0.5 s and 1 s: the Esc checks take no time.
    EXPECT_EQ(TicksTussen(begin, m.apparaat.Nu()), 126);
    EXPECT_EQ(Tonen(m.apparaat), g.tonen);
    ASSERT_TRUE(bijMelding.has_value());
    // Centres the message: the 7 characters of "F O U T" start at 19 - 3 = 16, the 19 of the
    // time-out message at 19 - 9 = 10.
    const int kolom = 19 - static_cast<int>(g.melding.size()) / 2;
    EXPECT_EQ(bijMelding->Tekst(18, 1, 39), std::string(static_cast<std::size_t>(kolom - 1), ' ') +
                                                g.melding +
                                                std::string(40 - kolom - g.melding.size(), ' '));
    EXPECT_EQ(bijMelding->Op(18, kolom).voorgrond, 15);
    EXPECT_EQ(IsBalk(*bijMelding), g.balkBijMelding);

    // Afterwards: no message, letter, arrow or bar; the name gone unless the time ran out.
    EXPECT_EQ(Machine::Rij(18, 1, 39), std::string(39, ' '));
    EXPECT_EQ(Machine::Rij(14, 30, 30), " ");
    for (int rij = 8; rij <= 19; ++rij) EXPECT_EQ(Machine::Rij(rij, 43, 47), "     ") << rij;
    EXPECT_FALSE(IsBalk(Pc.beeld()));
    // The province name is back in normal form: one blank and the name filled up to 15, together
    // columns 52 to 67. Row minus 7 is the province number.
    EXPECT_EQ(Machine::Rij(JuisteRij(), 52, 67),
              " " + Spel.ProvincieNaam[JuisteRij() - 7] +
                  std::string(15 - Spel.ProvincieNaam[JuisteRij() - 7].size(), ' '));
    EXPECT_EQ(Machine::Rij(9, 7, 32).find(naam) == std::string::npos, g.naamWeg);
    EXPECT_FALSE(Pc.beeld().cursorZichtbaar);
    EXPECT_EQ(Spel.Score[1], g.punten);
    EXPECT_EQ(Machine::Rij(3, 5, 20), "SCORE 1 :     " + std::string(g.punten ? "10" : " 0"));
  }
}

TEST(Terugmelding, EscBeeindigtHetBijDeVolgendeControleEnAndereToetsenWordenWeggegooid) {
  // After a time-out the 5-second wait runs from tick 36 to 126; after an answer it runs from 18
  // to 108, with a last second behind it. The half ticks in `op` put a key between two ticks,
  // inside the stretch its row names.
  struct {
    const char* naam;
    Uitkomst uitkomst;
    std::string toets;
    double op;       // ticks after the feedback began
    long hoogstens;  // ticks from the key to the end of the feedback
    std::int16_t afgebroken;
    bool melding;  // the message was shown
    bool tonen;    // its tones were queued
  } gevallen[] = {
      {"time-out, Esc typed ahead", Uitkomst::TijdOm, console::kEsc, 0, 0, 1, false, false},
      {"time-out, Esc in the 2-second pause", Uitkomst::TijdOm, console::kEsc, 10.5, 36, 1, true,
       true},
      {"time-out, Esc in the 5-second wait", Uitkomst::TijdOm, console::kEsc, 100.5, 9, 1, true,
       true},
      {"time-out, another key", Uitkomst::TijdOm, "x", 50.5, 127, 0, true, true},
      {"wrong, Esc typed ahead: before the message", Uitkomst::Fout, console::kEsc, 0, 18, 1, false,
       true},
      {"wrong, Esc in the 5-second wait", Uitkomst::Fout, console::kEsc, 40.5, 9, 1, true, true},
      {"wrong, Esc in the last second", Uitkomst::Fout, console::kEsc, 110.5, 18, 1, true, true},
      {"wrong, another key", Uitkomst::Fout, console::kLinks, 30.5, 127, 0, true, true},
      {"right, Esc typed ahead: the points are in", Uitkomst::Goed, console::kEsc, 0, 18, 1, false,
       true},
      {"right, Esc in the 5-second wait", Uitkomst::Goed, console::kEsc, 60.5, 9, 1, true, true},
      {"right, another key", Uitkomst::Goed, " ", 30.5, 127, 0, true, true},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    Machine m;
    const console::Tijdstip begin = VraagBeantwoord(m, g.uitkomst);
    // Planned after VraagBeantwoord, as the moment counts from `begin` and the Esc check before
    // the feedback must not take the key.
    ToetsNa(m, begin, g.op, g.toets);
    bool melding = false;
    m.apparaat.BijElkBeeld([&](const console::Beeld& scherm) {
      melding = melding || scherm.Tekst(18, 1, 39) != std::string(39, ' ');
    });
    Speel(g.uitkomst);
    // Taking off `op` leaves the delay after the key: Esc at 100.5 with 9 allowed means an end by
    // 109.5.
    EXPECT_LE(static_cast<double>(TicksTussen(begin, m.apparaat.Nu())) - g.op,
              static_cast<double>(g.hoogstens));
    EXPECT_EQ(Spel.Afgebroken, g.afgebroken);
    EXPECT_EQ(melding, g.melding);
    EXPECT_EQ(m.apparaat.Klanken().empty(), !g.tonen);
    EXPECT_FALSE(Pc.ToetsWacht());
    // The points come before the first check of the right answer.
    EXPECT_EQ(Spel.Score[1], g.uitkomst == Uitkomst::Goed ? 10 : 0);
    // 200 is the pitch of the error beep, which a discarded key must not cause.
    for (const auto& klank : m.apparaat.Klanken()) EXPECT_NE(klank.frequentie, 200);
  }
}

TEST(Terugmelding, EscTijdensDeWachtVanVijfSecondenTeltBinnenEenHalveSeconde) {
  // The wait holds the message, or after a time-out the right province, for 90 ticks.
  struct {
    Uitkomst uitkomst;
    bool balk;
  } gevallen[] = {{Uitkomst::TijdOm, true}, {Uitkomst::Fout, false}, {Uitkomst::Goed, false}};
  for (const auto& g : gevallen) {
    // -1 means the wait was not seen yet; a first run without Esc finds the tick where it begins.
    long wachtBegin = -1;
    {
      Machine m;
      const console::Tijdstip begin = VraagBeantwoord(m, g.uitkomst);
      m.apparaat.BijElkBeeld([&](const console::Beeld& scherm) {
        const bool teken =
            g.balk ? IsBalk(scherm) : scherm.Tekst(18, 1, 39) != std::string(39, ' ');
        if (teken && wachtBegin < 0) wachtBegin = TicksTussen(begin, m.apparaat.Nu());
      });
      Speel(g.uitkomst);
    }
    ASSERT_GE(wachtBegin, 0);
    // Tries Esc in each of the 90 ticks, with a fresh Machine and question every time: 270 runs
    // over the three outcomes.
    for (long tick = wachtBegin; tick < wachtBegin + 90; ++tick) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(g.uitkomst) << " at tick " << tick);
      Machine m;
      const console::Tijdstip begin = VraagBeantwoord(m, g.uitkomst);
      ToetsNa(m, begin, static_cast<double>(tick) + 0.5, console::kEsc);
      Speel(g.uitkomst);
      ASSERT_EQ(Spel.Afgebroken, 1);
      // The delay in fractional ticks, at 18.2065 a second, because whole ticks would blur the
      // limit of 9. The small negative margin below allows for rounding.
      const double wacht = static_cast<double>(m.apparaat.Nu() - begin) / 1e9 * 18.2065 -
                           (static_cast<double>(tick) + 0.5);
      ASSERT_GE(wacht, -1e-6);
      ASSERT_LE(wacht, 9);  // 0.5 s is 9 ticks
    }
  }
}
