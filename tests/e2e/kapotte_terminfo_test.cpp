// A terminfo entry that curses cannot read: the name of one extended capability points far past
// the entry, which crashes curses after it made the terminal raw. The game's crash handler is in
// place by then: the terminal gets its modes back and leaves the alternate screen, and the game
// ends as the crash ends it.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

TEST(KapotteTerminfo, EenCrashInCursesGeeftDeTerminalTerug) {
  if (e2e::MetSanitizer()) GTEST_SKIP() << "the sanitizer reports the bad read instead of a crash";
  const fs::path bron = Xterm256();
  ASSERT_FALSE(bron.empty()) << "no terminfo entry of xterm-256color";
  std::ifstream in(bron, std::ios::binary);
  const std::string entry{std::istreambuf_iterator<char>(in), {}};
  const TijdelijkeMap map(TijdelijkeMap::Werkmap::Blijft);
  fs::create_directories(map.pad() / "terminfo" / "x");
  std::ofstream(map.pad() / "terminfo" / "x" / "xterm-256color", std::ios::binary)
      << MetVerreNaam(entry);

  Pty pty({.sighup = Pty::Ophangsignaal::Afgeleverd,
           .map = map.pad(),
           .omgeving = {"TERMINFO=" + (map.pad() / "terminfo").string()}});
  const auto uitkomst = pty.Einde(5s);
  ASSERT_TRUE(uitkomst);
  EXPECT_EQ(uitkomst->status, 128 + SIGSEGV);
  EXPECT_TRUE(pty.Echo());
  ASSERT_TRUE(pty.WachtOpBytes("\x1b[?1049h", 1s)) << "curses had the terminal";
  EXPECT_TRUE(pty.WachtOpBytes("\x1b[?1049l", 1s)) << "the alternate screen left";
}

}  // namespace
