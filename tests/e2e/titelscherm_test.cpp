// The title screen of the real game in a real terminal: what it shows, which keys it lets pass,
// and the terminal it leaves behind when Esc ends the program.
#include <gtest/gtest.h>

#include <thread>

#include "bediening.h"
#include "gouden_banner.h"
#include "tmux.h"

namespace {

using e2e::Opties;
using e2e::SttyAan;
using e2e::Tmux;
using namespace std::chrono_literals;

const std::string kAanwijzing = "Druk op de spatiebalk";
// The maker's line appears with the first scroll step, once the waiting loop runs. A key typed
// before that can be the one the loop reads first and then overwrites, so tests that press a
// key wait for it.
const std::string kLoopt = "ZOR Software";

std::string Herhaal(const std::string& tekst, int keer) {
  std::string uit;
  for (int i = 0; i < keer; ++i) uit += tekst;
  return uit;
}

// An 80-column row with `tekst` (UTF-8) from column `kolom`, blanks elsewhere.
std::string Rij(const std::string& tekst = "", int kolom = 1) {
  int tekens = 0;
  for (unsigned char c : tekst) tekens += (c & 0xC0) != 0x80;
  return std::string(kolom - 1, ' ') + tekst + std::string(80 - (kolom - 1) - tekens, ' ');
}

// The title screen as it stands on rows 1-25, row 21 (the scrolling maker's line) left out.
std::vector<std::string> VerwachtTitelScherm() {
  std::vector<std::string> rijen(25, Rij());
  rijen[0] = Rij("██" + Herhaal("▀", 73) + "██");
  rijen[1] = Rij("█▒    Friesland     Groningen      Drenthe      Overijssel      Limburg    ▒█");
  rijen[2] = Rij("█▒        Noord-Holland         Zuid-Holland          Noord-Brabant        ▒█");
  rijen[3] = Rij("█▒       Flevoland         Zeeland        Utrecht         Gelderland       ▒█");
  rijen[4] = Rij("██" + Herhaal("▄", 73) + "██");
  for (int i = 0; i < 5; ++i) rijen[9 + i] = Rij(kGoudenBanner[i]);
  rijen[19] = Rij(Herhaal("═", 80));
  rijen[21] = Rij(Herhaal("═", 80));
  rijen[23] = Rij(kAanwijzing, 30);
  rijen[24] = Rij("[Esc] = Einde", 34);
  return rijen;
}

// The screen, a blank line and what the game wrote on stderr: for failure messages.
std::string Toestand(Tmux& tmux) {
  return tmux.Tekst() + "\nstderr: " + tmux.Foutuitvoer();
}

TEST(TitelScherm, StaatCelVoorCelOpHetScherm) {
  struct Geval {
    const char* naam;
    Opties opties;
  };
  const Geval gevallen[] = {
      {"256 colours", Opties{}},
      {"8 colours, 64 pairs", Opties().Term("screen")},
      {"xterm-256color in tmux", Opties().Term("xterm-256color")},
      {"monochrome", Opties().Omgeving("NO_COLOR=1")},
  };
  for (const Geval& geval : gevallen) {
    Tmux tmux(geval.opties);
    ASSERT_TRUE(tmux.WachtOp(kLoopt)) << geval.naam << "\n" << Toestand(tmux);
    const std::vector<std::string> scherm = tmux.Scherm();
    const std::vector<std::string> verwacht = VerwachtTitelScherm();
    for (int rij = 1; rij <= 25; ++rij) {
      if (rij == 21) continue;
      EXPECT_EQ(scherm[rij - 1], verwacht[rij - 1]) << geval.naam << ", row " << rij;
    }
    EXPECT_NE(scherm[20].find("ZOR Software"), std::string::npos) << geval.naam;
    EXPECT_TRUE(tmux.AlternatiefScherm()) << geval.naam;
    EXPECT_FALSE(tmux.CursorZichtbaar()) << geval.naam;
  }
}

TEST(TitelScherm, EscEindigtHetProgrammaEnGeeftDeTerminalTerug) {
  Tmux tmux;
  ASSERT_TRUE(tmux.WachtOp(kLoopt)) << Toestand(tmux);
  tmux.Toetsen({"Escape"});
  ASSERT_EQ(tmux.Afsluitstatus(), 0) << Toestand(tmux);
  EXPECT_FALSE(tmux.AlternatiefScherm());
  EXPECT_TRUE(tmux.CursorZichtbaar());
  EXPECT_EQ(tmux.Formaat("#{keypad_cursor_flag}#{keypad_flag}"), "00");
  const std::string stty = tmux.Stty();
  EXPECT_TRUE(SttyAan(stty, "echo")) << stty;
  EXPECT_TRUE(SttyAan(stty, "icanon")) << stty;
  EXPECT_TRUE(SttyAan(stty, "icrnl")) << stty;
  EXPECT_TRUE(SttyAan(stty, "isig")) << stty;
  EXPECT_EQ(tmux.Foutuitvoer(), "");
}

TEST(TitelScherm, PijlenEnFunctietoetsenLatenHetStaan) {
  // Each of these TERMs reads tmux's keys by its own table or by the device's extra one.
  for (const char* term : {"tmux-256color", "screen", "xterm-256color"}) {
    Tmux tmux(Opties().Term(term));
    ASSERT_TRUE(tmux.WachtOp(kLoopt)) << term << "\n" << Toestand(tmux);
    tmux.Toetsen({"Up", "Down", "Left", "Right", "Home", "End", "PageUp", "PageDown", "IC", "DC",
                  "F1", "F5", "F10", "F11", "F12"});
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(tmux.Afsluitstatus(0ms), std::nullopt) << term << "\n" << Toestand(tmux);
    EXPECT_TRUE(tmux.AlternatiefScherm()) << term;
    EXPECT_EQ(tmux.Cellen(24, 30, 21), kAanwijzing) << term;
    tmux.Toetsen({"Escape"});
    EXPECT_EQ(tmux.Afsluitstatus(), 0) << term << "\n" << Toestand(tmux);
  }
}

TEST(TitelScherm, StaatMiddenInEenGroteTerminal) {
  struct Geval {
    int breedte, hoogte;
    int rij, kolom;  // where screen cell (1, 1) lands
  };
  // A terminal smaller than 80x25 pauses the game instead (venster_test.cpp).
  const Geval gevallen[] = {{100, 31, 4, 11}, {81, 26, 1, 1}};
  const std::vector<std::string> verwacht = VerwachtTitelScherm();
  for (const Geval& geval : gevallen) {
    Tmux tmux(Opties().Grootte(geval.breedte, geval.hoogte));
    const std::string naam = std::to_string(geval.breedte) + "x" + std::to_string(geval.hoogte);
    // Row 21 lies beyond a small terminal: wait for the frame, then for the loop.
    ASSERT_TRUE(tmux.WachtOp("Friesland")) << naam << "\n" << Toestand(tmux);
    std::this_thread::sleep_for(300ms);
    const int breedte = std::min(80, geval.breedte);
    for (int rij = 1; rij <= std::min(25, geval.hoogte); ++rij) {
      if (rij == 21) continue;
      const std::string& regel = verwacht[rij - 1];
      // The first `breedte` characters of the expected row.
      std::size_t eind = 0;
      for (int teken = 0; teken < breedte; ++teken) {
        ++eind;
        while (eind < regel.size() && (static_cast<unsigned char>(regel[eind]) & 0xC0) == 0x80)
          ++eind;
      }
      EXPECT_EQ(tmux.Cellen(geval.rij + rij - 1, geval.kolom, breedte), regel.substr(0, eind))
          << naam << ", row " << rij;
    }
    tmux.Toetsen({"Escape"});
    EXPECT_EQ(tmux.Afsluitstatus(), 0) << naam << "\n" << Toestand(tmux);
  }
}

TEST(TitelScherm, SchuiftMeeAlsDeTerminalGroterWordt) {
  Tmux tmux;
  ASSERT_TRUE(tmux.WachtOp(kLoopt)) << Toestand(tmux);
  tmux.Grootte(100, 31);
  const std::vector<std::string> verwacht = VerwachtTitelScherm();
  // Cell (1, 1) now stands at row 4, column 11; the rest of the terminal is blank.
  for (int poging = 0; poging < 100 && tmux.Cellen(4, 11, 2) != "██"; ++poging)
    std::this_thread::sleep_for(10ms);
  EXPECT_EQ(tmux.Cellen(4, 11, 80), verwacht[0]) << Toestand(tmux);
  EXPECT_EQ(tmux.Cellen(27, 11, 80), verwacht[23]) << Toestand(tmux);
  EXPECT_EQ(tmux.Cellen(1, 1, 100), std::string(100, ' ')) << Toestand(tmux);
  EXPECT_EQ(tmux.Cellen(4, 1, 10), std::string(10, ' ')) << Toestand(tmux);
  tmux.Toetsen({"Escape"});
  EXPECT_EQ(tmux.Afsluitstatus(), 0) << Toestand(tmux);
}

TEST(ZonderTerminal, MeldtEenRegelOpStderrEnStoptMet1) {
  struct Geval {
    const char* naam;
    Opties opties;
  };
  const Geval gevallen[] = {
      {"stdin not a terminal", Opties().Omleiding("</dev/null")},
      {"stdout not a terminal", Opties().Omleiding(">/dev/null")},
      {"TERM unset", Opties().Term(std::nullopt)},
      {"TERM unknown", Opties().Term("geen-bestaand-terminaltype")},
  };
  for (const Geval& geval : gevallen) {
    Tmux tmux(geval.opties);
    EXPECT_EQ(tmux.Afsluitstatus(), 1) << geval.naam << "\n" << Toestand(tmux);
    const std::string fout = tmux.Foutuitvoer();
    EXPECT_TRUE(fout.starts_with("landwijzer: ")) << geval.naam << ": " << fout;
    EXPECT_EQ(std::count(fout.begin(), fout.end(), '\n'), 1) << geval.naam << ": " << fout;
    EXPECT_TRUE(fout.ends_with("\n")) << geval.naam << ": " << fout;
    EXPECT_FALSE(tmux.AlternatiefScherm()) << geval.naam;
    EXPECT_TRUE(SttyAan(tmux.Stty(), "echo")) << geval.naam;
    EXPECT_TRUE(SttyAan(tmux.Stty(), "icanon")) << geval.naam;
  }
}

}  // namespace
