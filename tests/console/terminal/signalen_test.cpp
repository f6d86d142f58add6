// The clock of a write to the terminal: a write that stands when a signal that ends the game
// comes may stand 300 ms more before the terminal is given up. That clock belongs to that write:
// once it is done, the clock stops, and what the game writes after it (the restore of the
// terminal, slow on a slow terminal) is not cut short when the 300 ms are over.
#include "console/terminal/signalen.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace console {
namespace {

using namespace std::chrono_literals;

constexpr char kHerstel[] = "\x1b[?1049l";  // the alternate screen left

TEST(Signalen, DeKlokVanEenSchrijfStoptAlsDatSchrijvenKlaarIs) {
  int meester = -1, slaaf = -1;
  ASSERT_EQ(openpty(&meester, &slaaf, nullptr, nullptr, nullptr), 0);
  termios modi{};
  ASSERT_EQ(tcgetattr(slaaf, &modi), 0);
  int einde = 0;
  ssize_t geschreven = -1;
  bool afgesneden = true;
  {
    Signalen signalen;
    signalen.BijCrash(slaaf, modi, "");
    const auto signaal = std::chrono::steady_clock::now();
    {
      // The frame that was being written when the signal came, done well within its 300 ms.
      const Signalen::Schrijven frame;
      raise(SIGTERM);
    }
    einde = signalen.Ophalen().einde;
    {
      // The restore on a slow terminal: still being written 300 ms after the signal, and more.
      const Signalen::Schrijven herstel;
      std::this_thread::sleep_until(signaal + 300ms + 100ms);
      geschreven = write(slaaf, kHerstel, sizeof kHerstel - 1);
    }
    afgesneden = Signalen::Afgesneden();
  }
  char ontvangen[64] = {};
  const ssize_t gelezen = read(meester, ontvangen, sizeof ontvangen);
  close(slaaf);
  close(meester);
  EXPECT_EQ(einde, SIGTERM);
  EXPECT_FALSE(afgesneden) << "the terminal given up after the write the signal came in";
  EXPECT_EQ(geschreven, static_cast<ssize_t>(sizeof kHerstel - 1)) << "the restore cut short";
  EXPECT_EQ(std::string(ontvangen, gelezen > 0 ? static_cast<std::size_t>(gelezen) : 0), kHerstel);
}

}  // namespace
}  // namespace console
