/*
 * Runs the line editor RegelInvoer against scripted keystrokes and checks the text it returns, the
 * cells it leaves on the screen and where the cursor stood. Bewerk does one complete run: it sets
 * up a new Machine, hands the keys to a Speler that types them as the clock moves on, and returns
 * an Afloop. Most checks go through it, some also reading the global Pc after it has returned. The
 * last test builds its own machine, because it has to queue a key before the editor starts.
 */
#include "highscore/regel_invoer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine.h"
#include "speler.h"

namespace {

using namespace console;

constexpr int kRij = 12;
constexpr int kKolom = 30;

struct Afloop {
  std::string tekst;  // what the editor gave back
  int positie;        // the cursor's place in the text when the last key was typed
};

// Runs the editor on a field at (12, 30) of 15 cells, the keys typed one by one.
Afloop Bewerk(const std::vector<std::string>& toetsen, const std::string& beginTekst = "") {
  Machine m;
  Speler speler(m.apparaat);
  speler.naamToetsen.assign(toetsen.begin(), toetsen.end());
  // Speler takes a visible cursor as the sign that a name is being asked, so with the cursor
  // hidden here its keys wait until the editor shows it.
  Pc.CursorNaar(kRij, kKolom, CursorStand::Verborgen);
  // Old content that must be gone afterwards: Enter at once has to give an empty text, not this
  // word.
  std::string tekst = "vooraf";
  RegelInvoer(tekst, 15, beginTekst);
  // Speler keeps the screen from just before the last key acts. Column 30 counts as place 1, so a
  // full field gives 45 - 30 + 1 = 16, one past its last cell.
  return {tekst, speler.bijLaatsteToets.cursorKolom - kKolom + 1};
}

// The first list is taken by value, so the caller's own list stays as it was.
std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(RegelInvoer, ToetsenBewerkenDeTekstEnVerplaatsenDeCursor) {
  const std::string vijftien = "abcdefghijklmno";
  const struct {
    const char* naam;
    std::vector<std::string> toetsen;  // Enter follows
    std::string tekst;
    int positie;
  } gevallen[] = {
      {"Enter at once", {}, "", 1},
      {"left twice then overwrite", {"a", "b", "c", kLinks, kLinks, "X"}, "aXc", 3},
      {"a sixteenth letter is ignored", Typ("abcdefghijklmnop"), vijftien, 16},
      {"right at the end adds blanks", {"a", "b", "c", kRechts, kRechts, "d"}, "abc  d", 7},
      {"right on a character moves", {"a", "b", kHome, kRechts, "X"}, "aX", 3},
      {"right in a full field does nothing", Plus(Typ(vijftien), {kRechts}), vijftien, 16},
      {"left stops at the first place", {"a", kLinks, kLinks, "b"}, "b", 2},
      {"home then del", {"a", "b", "c", kHome, kDel}, "bc", 1},
      {"del after the end", {"a", "b", "c", kDel}, "abc", 4},
      {"del in the last cell", Plus(Typ(vijftien), {kLinks, kDel}), "abcdefghijklmn", 15},
      {"del on an empty field", {kDel}, "", 1},
      {"home then ins", Plus(Typ("abcdef"), {kHome, kIns}), " abcdef", 1},
      {"ins in a full field drops the last", Plus(Typ(vijftien), {kHome, kIns}), " abcdefghijklmn",
       1},
      {"ins on an empty field", {kIns}, " ", 1},
      {"ins after the end", {"a", "b", "c", kIns}, "abc", 4},
      {"ins on a character", {"a", "b", "c", kLinks, kIns}, "ab c", 3},
      {"backspace on the first place", {"a", kHome, kBackspace}, "a", 1},
      {"backspace after the end", {"a", "b", kBackspace}, "a", 2},
      {"backspace in the middle", {"a", "b", "c", kLinks, kBackspace}, "ac", 2},
      {"end after home", {"a", "b", "c", kHome, kEnd, "d"}, "abcd", 5},
      {"trailing blanks are kept", {"a", kRechts}, "a ", 3},
      {"CP437 letters type, keys without a code do not",
       {"J", "\x81", kOnbekend, Functietoets(1), kOmhoog, kTab, "\x01", "r"},
       "J\x81r",
       4},
  };
  for (const auto& geval : gevallen) {
    SCOPED_TRACE(geval.naam);
    const Afloop afloop = Bewerk(Plus(geval.toetsen, {kEnter}));
    EXPECT_EQ(afloop.tekst, geval.tekst);
    EXPECT_EQ(afloop.positie, geval.positie);
    // The field shows the text and blanks after it; Enter leaves the cursor hidden on its start.
    std::string veld = geval.tekst;
    // "aXc" becomes those three characters and 12 blanks, to match columns 30 to 44.
    veld.resize(15, ' ');
    EXPECT_EQ(Pc.beeld().Tekst(kRij, kKolom, kKolom + 14), veld);
    EXPECT_FALSE(Pc.beeld().cursorZichtbaar);
    EXPECT_EQ(Pc.CursorKolom(), kKolom);
  }
}

TEST(RegelInvoer, EscGeeftVijftienSpatiesEnKeertMeteenTerug) {
  // No Enter follows, so Esc alone has to end the editor, and the typed "ab" must not survive.
  for (const auto& toetsen : {std::vector<std::string>{kEsc}, {"a", "b", kEsc}}) {
    EXPECT_EQ(Bewerk(toetsen).tekst, std::string(15, ' '));
  }
}

TEST(RegelInvoer, HetEersteTekenVervangtEenBegintekstDieHetVeldVult) {
  const std::string begin = "ZZZZZZZZZZZZZZZ";
  const Afloop vervangen = Bewerk({"x", kEnter}, begin);
  EXPECT_EQ(vervangen.tekst, "x");
  EXPECT_EQ(Pc.beeld().Tekst(kRij, kKolom, kKolom + 14), "x" + std::string(14, ' '));
  // A cursor key first keeps the starting text: left goes to place 15, "y" overwrites the last Z
  // there and the cursor moves on to 16.
  const Afloop links = Bewerk({kLinks, "y", kEnter}, begin);
  EXPECT_EQ(links.tekst, "ZZZZZZZZZZZZZZy");
  EXPECT_EQ(links.positie, 16);
}

TEST(RegelInvoer, ToetsenGetyptVoorHetVeldWordenWeggegooid) {
  Machine m;
  Speler speler(m.apparaat);
  speler.naamToetsen = {"b", kEnter};
  // Queued before the field exists; had the editor kept it, the result would be "ab".
  m.apparaat.Toets("a");
  Pc.CursorNaar(kRij, kKolom, CursorStand::Verborgen);
  std::string tekst;
  RegelInvoer(tekst, 15, "");
  EXPECT_EQ(tekst, "b");
  EXPECT_TRUE(m.apparaat.Klanken().empty());  // ignored keys make no sound
}

}  // namespace
