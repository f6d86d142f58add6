/*
 * Checks StelVraag: what it draws while waiting, how it judges the typed letter, and which places
 * it picks. Keys are queued on the machine or supplied by a responder before the call, because the
 * call lasts until the question is over. The first tests make the right answer known by giving all
 * places the same province. The last two use the table as SpelKlaarzetten leaves it and read the
 * place just asked from entry 20 of Spel.LaatstGevraagd, which links each call to its checks.
 */
#include "game/vraag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "console/toetsen.h"
#include "machine.h"
#include "proefspeler.h"

namespace {

// Every place of the table named `naam` in province 3 (Drenthe, "C"): whatever is drawn, the
// question is known. Player 1 at level 1, the clock far from running out.
void EenduidigeVraag(const std::string& naam = "Amsterdam") {
  for (int p = 1; p <= kAantalPlaatsen; ++p) {
    Spel.PlaatsNaam[p] = naam;
    Spel.PlaatsProvincie[p] = 3;
  }
  // These fields are filled by hand because SpelKlaarzetten is not called here; 48 is the size of
  // the first level block.
  Spel.NiveauAantal[1] = 48;
  Spel.Speler = 1;
  Spel.Niveau[1] = 1;
  Spel.Tijd = 10;
}

bool Kleur(int rij, int kolom, int voorgrond, int achtergrond) {
  const console::Cel& cel = Machine::Cel(rij, kolom);
  return cel.voorgrond == voorgrond && cel.achtergrond == achtergrond;
}

}  // namespace

// The box is 28 wide inside, columns 6 to 33, and a name starts at 19 minus half its length,
// rounded down: "Ede" at 19 - 1 = 18, the 20 characters of the longest name at 19 - 10 = 9.
TEST(StelVraag, ToontDeNaamGecentreerdInZijnKaderEnWachtMetDeCursorNaastDeVraag) {
  struct {
    std::string naam;
    int kolom;
  } gevallen[] = {{"Amsterdam", 15}, {"Ede", 18}, {"Acht", 17}, {"Ouderkerk a/d IJssel", 9}};
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    Machine m;
    EenduidigeVraag(g.naam);
    console::Beeld wachtend{};
    // The responder runs while StelVraag waits for a key, so this copy of the screen still has the
    // cursor on.
    m.apparaat.Reageer([&](const console::Beeld& scherm, console::Tijdstip) {
      wachtend = scherm;
      return std::vector<std::string>{"c"};
    });
    std::int16_t goed = 0;
    std::string letter;
    StelVraag(goed, letter);

    const std::string midden = std::string(static_cast<std::size_t>(g.kolom - 6), ' ') + g.naam;
    const std::vector<std::string> kaders = {
        "╔════════════════════════════╗",
        "║                            ║",
        "║" + midden + std::string(28 - midden.size(), ' ') + "║",
        "║                            ║",
        "╚════════════════════════════╝",
        "",
        "╔════════════════════════════╗",
        "║   Kies de provincie:       ║",
        "╚════════════════════════════╝"};
    for (std::size_t i = 0; i < kaders.size(); ++i) {
      // Row 12, between the two boxes, is not compared.
      if (kaders[i].empty()) continue;
      const int rij = 7 + static_cast<int>(i);
      // The screen holds code page 437 characters, so its text is converted before it meets the
      // UTF-8 literals.
      EXPECT_EQ(console::NaarUtf8(wachtend.Tekst(rij, 5, 34)), kaders[i]) << rij;
    }
    EXPECT_EQ(wachtend.Op(9, g.kolom).teken, static_cast<std::uint8_t>(g.naam[0]));
    EXPECT_EQ(wachtend.Op(9, g.kolom).voorgrond, 15);
    EXPECT_EQ(wachtend.Op(7, 5).voorgrond, 15);
    EXPECT_EQ(wachtend.Op(14, 9).voorgrond, 7);
    EXPECT_TRUE(wachtend.cursorZichtbaar);
    EXPECT_EQ(wachtend.cursorRij, 14);
    EXPECT_EQ(wachtend.cursorKolom, 30);
  }
}

TEST(StelVraag, BeoordeeltDeLetterHerhaaltHemAlsHoofdletterEnWijstHemAan) {
  struct {
    std::string toets;
    std::int16_t goed;
  } gevallen[] = {{"c", 1}, {"C", 1}, {"a", 0}, {"A", 0}, {"l", 0}, {"L", 0}, {"d", 0}};
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.toets);
    Machine m;
    EenduidigeVraag();
    m.apparaat.Toets(g.toets);
    // 7 is neither verdict, so it would show if StelVraag left the variable alone.
    std::int16_t goed = 7;
    std::string letter;
    StelVraag(goed, letter);

    const char hoofdletter = static_cast<char>(std::toupper(g.toets[0]));
    EXPECT_EQ(goed, g.goed);
    EXPECT_EQ(letter, "C");
    EXPECT_EQ(Machine::Cel(14, 30), (console::Cel{static_cast<std::uint8_t>(hoofdletter), 15, 0}));
    // The arrow follows the letter typed, not the right one: "a" points to row 8, "c" to row 10,
    // "l" to row 19.
    const int pijlRij = hoofdletter - 'A' + 8;
    EXPECT_EQ(Machine::Rij(pijlRij, 43, 47), "════>");
    EXPECT_TRUE(Kleur(pijlRij, 43, 15, 0));
    for (int rij = 8; rij <= 19; ++rij) {
      if (rij != pijlRij) {
        EXPECT_EQ(Machine::Rij(rij, 43, 47), "     ") << rij;
      }
    }
    // A right and a wrong letter sound the same two tones.
    EXPECT_EQ(Tonen(m.apparaat), (std::vector<Toon>{{700, 1}, {500, 1}}));
    EXPECT_FALSE(Pc.beeld().cursorZichtbaar);
    EXPECT_EQ(Spel.Afgebroken, 0);
  }
}

TEST(StelVraag, ElkeAndereToetsGeeftDeFoutPiepEnDeVraagGaatDoor) {
  // "M" comes straight after "L", the letter of the twelfth province, and so tests the edge of the
  // accepted range.
  const std::string gevallen[] = {"m",
                                  "M",
                                  "z",
                                  "Z",
                                  "0",
                                  "9",
                                  " ",
                                  console::kEnter,
                                  console::kBackspace,
                                  console::kLinks,
                                  console::kOmhoog,
                                  console::kDel,
                                  console::Functietoets(1),
                                  console::Functietoets(10),
                                  console::Functietoets(12),
                                  console::kOnbekend};
  for (const auto& toets : gevallen) {
    SCOPED_TRACE(console::NaarUtf8(toets));
    Machine m;
    EenduidigeVraag();
    // The refused key must not end the question: the "b" a second later is the one judged and
    // echoed.
    m.apparaat.ToetsOp(1, toets);
    m.apparaat.ToetsOp(2, "b");
    std::int16_t goed = 7;
    std::string letter;
    StelVraag(goed, letter);
    EXPECT_EQ(goed, 0);
    EXPECT_EQ(Machine::Rij(14, 30, 30), "B");
    EXPECT_EQ(Tonen(m.apparaat), (std::vector<Toon>{{200, 2}, {700, 1}, {500, 1}}));
  }
}

TEST(StelVraag, EscVertrektZonderEchoToonOfPijlEnHoudtHetLaatsteOordeel) {
  // Both earlier verdicts are tried, since a fixed value set on Esc could agree with one of them
  // by chance. The right letter is filled in even when the player leaves.
  for (std::int16_t vorig : {std::int16_t{0}, std::int16_t{1}}) {
    Machine m;
    EenduidigeVraag();
    m.apparaat.ToetsOp(1, console::kEsc);
    std::int16_t goed = vorig;
    std::string letter;
    StelVraag(goed, letter);
    EXPECT_EQ(Spel.Afgebroken, 1);
    EXPECT_EQ(goed, vorig);
    EXPECT_EQ(letter, "C");
    EXPECT_EQ(Machine::Rij(14, 30, 30), " ");
    for (int rij = 8; rij <= 19; ++rij) EXPECT_EQ(Machine::Rij(rij, 43, 47), "     ") << rij;
    EXPECT_TRUE(m.apparaat.Klanken().empty());
  }
}

TEST(StelVraag, KiestUitHetNiveaublokVanDeSpelerEnBovenNiveauTienUitDeHeleTabel) {
  // The first place of each level block, and one past the last of block 10.
  const int blokBegin[] = {0, 1, 49, 136, 218, 300, 382, 459, 549, 623, 704, 786};
  for (int niveau = 1; niveau <= 12; ++niveau) {
    SCOPED_TRACE(niveau);
    Machine m;
    SpelKlaarzetten(2);
    Spel.Speler = 2;
    // The level is given to player 2, whose turn it is, so the block has to follow Spel.Speler.
    Spel.Niveau[2] = static_cast<std::int16_t>(niveau);
    Spel.Tijd = 10;
    // Level 2, for example, covers places 49 to 135; levels 11 and 12 have no block of their own
    // and take 1 to 785.
    const int van = niveau <= 10 ? blokBegin[niveau] : 1;
    const int tot = niveau <= 10 ? blokBegin[niveau + 1] - 1 : 785;
    std::set<int> gevraagd;
    // The largest block has 90 places, so 400 questions ask each more than four times on average;
    // 8000 over all 785 places come to about ten each.
    const int vragen = niveau <= 10 ? 400 : 8000;
    for (int i = 0; i < vragen; ++i) {
      m.apparaat.Toets("a");
      StelVraag(Spel.AntwoordGoed, Spel.JuisteLetter);
      const int plaats = Spel.LaatstGevraagd.at(20);  // the place just asked
      ASSERT_GE(plaats, van);
      ASSERT_LE(plaats, tot);
      ASSERT_NE(Machine::Rij(9, 6, 33).find(Spel.PlaatsNaam[plaats]), std::string::npos);
      ASSERT_EQ(Spel.JuisteLetter[0], 64 + Spel.PlaatsProvincie[plaats]);
      gevraagd.insert(plaats);
    }
    // Every place of the block comes up, the largest of the table included above level 10.
    EXPECT_EQ(gevraagd.size(), static_cast<std::size_t>(tot - van + 1));
  }
}

TEST(StelVraag, OnthoudtDeLaatsteTwintigPlaatsenEnVraagtGeenVanHenOpnieuw) {
  Machine m;
  SpelKlaarzetten(1);
  Spel.Speler = 1;
  Spel.Tijd = 10;
  std::vector<int> gevraagd;
  for (int i = 0; i < 400; ++i) {
    m.apparaat.Toets("a");
    StelVraag(Spel.AntwoordGoed, Spel.JuisteLetter);
    gevraagd.push_back(Spel.LaatstGevraagd.at(20));
    // The list holds the last twenty places asked, oldest first.
    ASSERT_EQ(Spel.LaatstGevraagd.size(), 21u);  // entries 1 to 20
    // Entry 20 is the newest and entry j lies 20 - j questions back. After the first question
    // entry 20 holds it and entries 1 to 19 are still 0.
    for (int j = 1; j <= 20; ++j) {
      const int terug = 20 - j;
      const int verwacht = i >= terug ? gevraagd[static_cast<std::size_t>(i - terug)] : 0;
      ASSERT_EQ(Spel.LaatstGevraagd.at(j), verwacht) << i << " " << j;
    }
  }
  // The nearest a place comes again is after twenty others.
  std::size_t kortste = gevraagd.size();
  // Finds the next appearance of each place and keeps the smallest distance. The break loses
  // nothing, as later appearances lie further off.
  for (std::size_t i = 0; i < gevraagd.size(); ++i) {
    for (std::size_t j = i + 1; j < gevraagd.size(); ++j) {
      if (gevraagd[j] == gevraagd[i]) {
        kortste = std::min(kortste, j - i);
        break;
      }
    }
  }
  // A distance of 21 leaves twenty other questions in between. A smaller value is a repeat too
  // soon; a larger one points to a memory longer than twenty.
  EXPECT_EQ(kortste, 21u);
}
