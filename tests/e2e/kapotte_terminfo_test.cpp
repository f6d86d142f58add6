// A terminfo entry that curses cannot read: the name of one extended capability points far past
// the entry, which crashes curses where it first looks a name up: in newterm itself (the name of
// U8, which says whether line drawing works under UTF-8), or after it, once the terminal is raw
// (the names that start_color looks up). The game's crash handler is in place before curses
// reads the entry: the terminal gets its modes back and leaves the alternate screen, and the game
// ends as the crash ends it.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bediening.h"
#include "bestanden.h"
#include "highscore/tijdelijke_map.h"
#include "pty_harnas.h"
#include "sanitizer.h"

namespace {

using e2e::Pty;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

int Getal(const std::string& bytes, std::size_t plaats) {
  return static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[plaats]) |
                                   static_cast<std::uint8_t>(bytes[plaats + 1]) << 8);
}

std::size_t Even(std::size_t plaats) {
  return plaats + plaats % 2;
}

// The compiled entry `bytes` (term(5): a header of six numbers, names, booleans, numbers,
// string offsets and strings, then the extended header of five numbers and its parts) with the
// offset of the last extended capability's name set to 0x7000.
std::string MetVerreNaam(std::string bytes) {
  const int nummerBreedte = Getal(bytes, 0) == 01036 ? 4 : 2;
  std::size_t plaats = Even(12 + static_cast<std::size_t>(Getal(bytes, 2) + Getal(bytes, 4)));
  plaats = Even(plaats + static_cast<std::size_t>(Getal(bytes, 6) * nummerBreedte +
                                                  Getal(bytes, 8) * 2 + Getal(bytes, 10)));
  const int booleans = Getal(bytes, plaats);
  const int nummers = Getal(bytes, plaats + 2);
  const int teksten = Getal(bytes, plaats + 4);
  const int offsets = Getal(bytes, plaats + 6);
  plaats = Even(plaats + 10 + static_cast<std::size_t>(booleans));
  plaats += static_cast<std::size_t>(nummers * nummerBreedte);
  const std::size_t laatsteNaam = plaats + static_cast<std::size_t>(offsets - 1) * 2;
  EXPECT_EQ(offsets, booleans + nummers + 2 * teksten);
  bytes[laatsteNaam] = '\x00';
  bytes[laatsteNaam + 1] = '\x70';
  return bytes;
}

fs::path Xterm256() {
  for (const char* map : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) {
    const fs::path pad = fs::path(map) / "x" / "xterm-256color";
    if (fs::exists(pad)) return pad;
  }
  return {};
}

// The compiled entry of terminal `naam` in terminfo source `bron`, by tic in `map`.
std::string Vertaald(const fs::path& map, const std::string& naam, const std::string& bron) {
  std::ofstream(map / "bron.ti") << bron;
  const auto tic = e2e::Draai("tic -x -o " + e2e::Aangehaald(map / "vertaald") + " " +
                              e2e::Aangehaald(map / "bron.ti"));
  EXPECT_EQ(tic.status, 0) << tic.fout;
  return e2e::Inhoud(map / "vertaald" / naam.substr(0, 1) / naam);
}

TEST(KapotteTerminfo, EenCrashInCursesGeeftDeTerminalTerug) {
  if (e2e::MetSanitizer()) GTEST_SKIP() << "the sanitizer reports the bad read instead of a crash";
  const fs::path bron = Xterm256();
  ASSERT_FALSE(bron.empty()) << "no terminfo entry of xterm-256color";
  std::ifstream in(bron, std::ios::binary);
  const TijdelijkeMap werk(TijdelijkeMap::Werkmap::Blijft);
  struct Geval {
    const char* waar;
    std::string term;
    std::string entry;
    bool cursesHadDeTerminal;
  };
  const Geval gevallen[] = {
      {"in start_color", "xterm-256color", {std::istreambuf_iterator<char>(in), {}}, true},
      {"in newterm", "landwijzer-u8",
       Vertaald(werk.pad(), "landwijzer-u8",
                "landwijzer-u8|a terminal that says how UTF-8 draws lines,\n"
                "\tcup=\\E[%i%p1%d;%p2%dH, smcup=\\E[?1049h, rmcup=\\E[?1049l, U8#1,\n"),
       false},
  };
  for (const Geval& geval : gevallen) {
    ASSERT_FALSE(geval.entry.empty()) << geval.waar;
    const TijdelijkeMap map(TijdelijkeMap::Werkmap::Blijft);
    const fs::path entries = map.pad() / "terminfo" / geval.term.substr(0, 1);
    fs::create_directories(entries);
    std::ofstream(entries / geval.term, std::ios::binary) << MetVerreNaam(geval.entry);

    Pty pty({.sighup = Pty::Ophangsignaal::Afgeleverd,
             .map = map.pad(),
             .omgeving = {"TERMINFO=" + (map.pad() / "terminfo").string()},
             .term = geval.term});
    const auto uitkomst = pty.Einde(5s);
    ASSERT_TRUE(uitkomst) << geval.waar;
    EXPECT_EQ(uitkomst->status, 128 + SIGSEGV) << geval.waar;
    EXPECT_TRUE(pty.Echo()) << geval.waar;
    if (geval.cursesHadDeTerminal) {
      ASSERT_TRUE(pty.WachtOpBytes("\x1b[?1049h", 1s)) << geval.waar << ": curses had the terminal";
    }
    EXPECT_TRUE(pty.WachtOpBytes("\x1b[?1049l", 1s)) << geval.waar << ": the alternate screen left";
  }
}

}  // namespace
