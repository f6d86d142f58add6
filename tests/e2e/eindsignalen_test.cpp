// Every signal whose default action ends the process, sent by kill to the real game on a
// pseudo-terminal of the test's own: the game gives the terminal back (echo on, the alternate
// screen left) and then ends as that signal ends a process, with its status.
#include <gtest/gtest.h>
#include <signal.h>

#include <ostream>
#include <string>
#include <vector>

#include "highscore/tijdelijke_map.h"
#include "pty_harnas.h"
#include "pty_wegen.h"

namespace {

using e2e::Pty;
using namespace std::chrono_literals;

struct Signaal {
  std::string naam;
  int nummer;
};

void PrintTo(const Signaal& signaal, std::ostream* uit) {
  *uit << "SIG" << signaal.naam;
}

std::vector<Signaal> Signalen() {
  std::vector<Signaal> signalen = {
      {"PIPE", SIGPIPE},     {"USR1", SIGUSR1}, {"USR2", SIGUSR2}, {"ALRM", SIGALRM},
      {"VTALRM", SIGVTALRM}, {"PROF", SIGPROF}, {"XCPU", SIGXCPU}, {"XFSZ", SIGXFSZ},
      {"SYS", SIGSYS},       {"TRAP", SIGTRAP}, {"IO", SIGIO},     {"PWR", SIGPWR},
      {"STKFLT", SIGSTKFLT},
  };
  signalen.push_back({"RTMIN", SIGRTMIN});
  signalen.push_back({"RTMIN_1", SIGRTMIN + 1});
  signalen.push_back({"RTMAX_1", SIGRTMAX - 1});
  signalen.push_back({"RTMAX", SIGRTMAX});
  return signalen;
}

class EindSignaal : public ::testing::TestWithParam<Signaal> {};

TEST_P(EindSignaal, GeeftDeTerminalTerugEnEindigtMetZijnStatus) {
  const TijdelijkeMap map(TijdelijkeMap::Werkmap::Blijft);
  Pty pty({.sighup = Pty::Ophangsignaal::Afgeleverd, .map = map.pad(), .omgeving = {}});
  ASSERT_TRUE(e2e::NaarDeTitel(pty));
  pty.Markeer();
  ASSERT_EQ(kill(pty.Proces(), GetParam().nummer), 0);
  const auto uitkomst = pty.Einde(2s);
  ASSERT_TRUE(uitkomst) << "still running 2 s after the signal";
  EXPECT_EQ(uitkomst->status, 128 + GetParam().nummer);
  EXPECT_TRUE(pty.Echo());
  // xterm's rmcup, written after the signal.
  EXPECT_TRUE(pty.WachtOpBytes("\x1b[?1049l", 1s)) << "the alternate screen left";
}

INSTANTIATE_TEST_SUITE_P(Signalen, EindSignaal, ::testing::ValuesIn(Signalen()),
                         [](const auto& geval) { return geval.param.naam; });

}  // namespace
