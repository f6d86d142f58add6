// How the real game looks in terminals of other kinds: a locale that is not UTF-8 gets lines
// from the terminal's line-drawing set and ASCII, never raw bytes; a terminal without colours,
// and NO_COLOR, get the monochrome display.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bediening.h"
#include "speelhulp.h"
#include "tmux.h"

namespace {

using e2e::Opties;
using e2e::Tmux;

// The pane's rows (capture-pane -e) as text, with what is drawn from the line-drawing set
// (between SO and SI) as the glyphs that set shows, and attributes left out.
std::vector<std::string> MetLijntekens(const std::string& vastgelegd) {
  static const std::map<char, std::string> kLijnen = {
      {'l', "┌"}, {'k', "┐"}, {'m', "└"}, {'j', "┘"}, {'q', "─"}, {'x', "│"},
      {'t', "├"}, {'u', "┤"}, {'a', "▒"}, {'o', "⎺"}, {'s', "⎽"}};
  std::vector<std::string> rijen(1);
  bool lijnen = false;
  for (std::size_t i = 0; i < vastgelegd.size(); ++i) {
    const char c = vastgelegd[i];
    if (c == '\x0e' || c == '\x0f') {
      lijnen = c == '\x0e';
    } else if (c == '\x1b' && i + 1 < vastgelegd.size() && vastgelegd[i + 1] == '[') {
      for (i += 2; i < vastgelegd.size() && (vastgelegd[i] < 0x40 || vastgelegd[i] > 0x7E);) ++i;
    } else if (c == '\n') {
      rijen.emplace_back();  // the set stays chosen across lines
    } else {
      const auto lijn = kLijnen.find(c);
      rijen.back() += lijnen && lijn != kLijnen.end() ? lijn->second : std::string(1, c);
    }
  }
  return rijen;
}

std::string Herhaal(const std::string& tekst, int keer) {
  std::string uit;
  for (int i = 0; i < keer; ++i) uit += tekst;
  return uit;
}

// The numbers of the SGR sequences in `tekst` (ESC [ n ; n m).
std::set<int> Sgr(const std::string& tekst) {
  std::set<int> getallen;
  for (auto i = tekst.find("\x1b["); i != std::string::npos; i = tekst.find("\x1b[", i + 1)) {
    const auto eind = tekst.find_first_not_of("0123456789;", i + 2);
    if (eind == std::string::npos || tekst[eind] != 'm') continue;
    std::istringstream delen(tekst.substr(i + 2, eind - i - 2));
    for (std::string deel; std::getline(delen, deel, ';');) {
      getallen.insert(deel.empty() ? 0 : std::stoi(deel));
    }
  }
  return getallen;
}

TEST(Weergave, BuitenUtf8TekentHetLijnenUitDeLijntekensetEnGeenRauweBytes) {
  Tmux tmux(Opties().Tekenset("C"));
  ASSERT_TRUE(e2e::NaarEenVraag(tmux)) << tmux.Tekst();
  const std::string vastgelegd = tmux.TekstMetAttributen();
  for (unsigned char byte : vastgelegd) {
    ASSERT_LT(byte, 0x80) << "a byte that is not ASCII reached the terminal";
  }
  const std::vector<std::string> rijen = MetLijntekens(vastgelegd);
  ASSERT_GE(rijen.size(), 25u);
  // The frames of the play screen: the double lines as the single ones of the set.
  EXPECT_EQ(rijen[1], "┌" + Herhaal("─", 78) + "┐");
  EXPECT_TRUE(rijen[2].starts_with("│   SCORE 1 :      0  ")) << rijen[2];
  EXPECT_TRUE(rijen[6].starts_with("    ┌" + Herhaal("─", 28) + "┐     ┌")) << rijen[6];
  EXPECT_TRUE(rijen[13].starts_with("    │   Kies de provincie:       │")) << rijen[13];
  tmux.Toetsen({"Escape"});
  ASSERT_TRUE(e2e::WachtTot(tmux, [](const auto& s) { return e2e::OpRij(s, 21, "ZOR"); }));
  // The title: the half blocks of its frame as scan lines, the rules as lines.
  const std::vector<std::string> titel = MetLijntekens(tmux.TekstMetAttributen());
  EXPECT_EQ(titel[0], "  " + Herhaal("⎺", 73) + "  ");
  EXPECT_EQ(titel[4], "  " + Herhaal("⎽", 73) + "  ");
  EXPECT_EQ(titel[19], Herhaal("─", 80));
  tmux.Toetsen({"Escape"});
  EXPECT_EQ(tmux.Afsluitstatus(), 0) << tmux.Tekst();
}

TEST(Weergave, ZonderKleurenIsHetSchermMonochroom) {
  struct Geval {
    const char* naam;
    Opties opties;
  };
  const Geval gevallen[] = {
      {"TERM=vt100", Opties().Term("vt100")},
      {"NO_COLOR=1", Opties().Omgeving("NO_COLOR=1")},
  };
  for (const Geval& geval : gevallen) {
    Tmux tmux(geval.opties);
    ASSERT_TRUE(e2e::NaarEenVraag(tmux)) << geval.naam << "\n" << tmux.Tekst();
    ASSERT_TRUE(tmux.WachtOp("SCORE 1 :")) << geval.naam;
    std::istringstream regels(tmux.TekstMetAttributen());
    std::vector<std::string> rijen;
    for (std::string regel; std::getline(regels, regel);) rijen.push_back(regel);
    ASSERT_GE(rijen.size(), 25u) << geval.naam;
    // No colour anywhere: no foreground or background of the 8 or 16 colours.
    for (const std::string& rij : rijen) {
      for (int getal : Sgr(rij)) {
        const bool kleur = (getal >= 30 && getal <= 37) || (getal >= 40 && getal <= 47) ||
                           (getal >= 90 && getal <= 97) || (getal >= 100 && getal <= 107);
        EXPECT_FALSE(kleur) << geval.naam << ": SGR " << getal << " in " << rij;
      }
    }
    // The panels in black on light grey, as the game draws them on a monochrome display
    // (SchermSegment B000h): reverse video, not bold (bright white on blue would be bold).
    const std::string paneel = rijen[2].substr(0, rijen[2].find("SCORE"));
    EXPECT_TRUE(Sgr(paneel).count(7)) << geval.naam << ": " << rijen[2];
    EXPECT_FALSE(Sgr(paneel).count(1)) << geval.naam << ": " << rijen[2];
    // The place name in bright white: bold.
    EXPECT_TRUE(Sgr(rijen[8]).count(1)) << geval.naam << ": " << rijen[8];
    tmux.Toetsen({"Escape"});
    ASSERT_TRUE(e2e::WachtTot(tmux, [](const auto& s) { return e2e::OpRij(s, 21, "ZOR"); }))
        << geval.naam;
    tmux.Toetsen({"Escape"});
    EXPECT_EQ(tmux.Afsluitstatus(), 0) << geval.naam << "\n" << tmux.Tekst();
  }
}

}  // namespace
