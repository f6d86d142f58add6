// A terminal that stops reading (a frozen window, a stalled ssh): the test is the terminal and
// reads nothing more, until the game stands in a write to it. A signal that ends the game still
// ends it within a second, with the usual status and the terminal's modes given back.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "highscore/tijdelijke_map.h"
#include "pty_harnas.h"
#include "pty_wegen.h"

namespace {

using e2e::Pty;
using namespace std::chrono_literals;

// The system call that process `pid` stands in (the first field of /proc/PID/syscall, 1 is
// write on x86-64), or "" when it runs.
std::string Systeemaanroep(pid_t pid) {
  std::ifstream bestand("/proc/" + std::to_string(pid) + "/syscall");
  std::string nummer;
  bestand >> nummer;
  return nummer;
}

// Resizes the terminal over and over, so that the game redraws every cell, until it stands in a
// write for half a second: the terminal's buffer is full. False when it does not within 10 s.
bool TotHetSchrijvenStaat(Pty& pty) {
  const auto einde = std::chrono::steady_clock::now() + 10s;
  auto staatSinds = std::chrono::steady_clock::time_point::max();
  for (int keer = 0; std::chrono::steady_clock::now() < einde; ++keer) {
    if (Systeemaanroep(pty.Proces()) == "1") {
      const auto nu = std::chrono::steady_clock::now();
      if (staatSinds == std::chrono::steady_clock::time_point::max()) staatSinds = nu;
      if (nu - staatSinds >= 500ms) return true;
    } else {
      staatSinds = std::chrono::steady_clock::time_point::max();
      pty.Grootte(keer % 2 == 0 ? 81 : 80, 25);
    }
    std::this_thread::sleep_for(5ms);
  }
  return false;
}

TEST(StilleTerminal, EenSignaalDatEindigtEindigtHetSpelBinnenEenSeconde) {
  struct Geval {
    const char* naam;
    int signaal;
  };
  for (const Geval& geval : {Geval{"SIGTERM", SIGTERM}, Geval{"SIGINT", SIGINT},
                             Geval{"SIGHUP", SIGHUP}, Geval{"SIGUSR1", SIGUSR1}}) {
    const TijdelijkeMap map(TijdelijkeMap::Werkmap::Blijft);
    Pty pty({.sighup = Pty::Ophangsignaal::Afgeleverd, .map = map.pad(), .omgeving = {}});
    ASSERT_TRUE(e2e::NaarDeTitel(pty)) << geval.naam;
    pty.LezenStoppen();
    ASSERT_TRUE(TotHetSchrijvenStaat(pty)) << geval.naam;
    ASSERT_EQ(kill(pty.Proces(), geval.signaal), 0) << geval.naam;
    const auto uitkomst = pty.Einde(1s);
    ASSERT_TRUE(uitkomst) << geval.naam << ": still running 1 s after the signal";
    EXPECT_EQ(uitkomst->status, 128 + geval.signaal) << geval.naam;
    EXPECT_TRUE(pty.Echo()) << geval.naam << ": the terminal's modes given back";
  }
}

}  // namespace
