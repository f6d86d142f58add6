// A storm of resizes while the window is too small: the notice that says so is drawn at most
// once a frame (60 a second), as the game's own screen is, not once for each signal.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "highscore/tijdelijke_map.h"
#include "pty_harnas.h"
#include "pty_wegen.h"

namespace {

using e2e::Pty;
using namespace std::chrono_literals;

TEST(KleinVenster, EenStormVanNieuweGroottesTekentDeMeldingHoogstensEensPerBeeld) {
  const TijdelijkeMap map(TijdelijkeMap::Werkmap::Blijft);
  Pty pty({.sighup = Pty::Ophangsignaal::Afgeleverd, .map = map.pad(), .omgeving = {}});
  ASSERT_TRUE(e2e::NaarDeTitel(pty));
  pty.Grootte(70, 20);
  ASSERT_TRUE(pty.WachtOp("Het venster is te klein (70 x 20)."));
  pty.Markeer();
  // A resize each millisecond for a second, as a window dragged by its corner sends them.
  const auto begin = std::chrono::steady_clock::now();
  int keer = 0;
  while (std::chrono::steady_clock::now() - begin < 1s) {
    pty.Grootte(++keer % 2 == 0 ? 70 : 71, 20);
    std::this_thread::sleep_for(1ms);
  }
  pty.Grootte(72, 20);
  ASSERT_TRUE(pty.WachtOp("Het venster is te klein (72 x 20)."));
  const double seconden =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  const int meldingen = pty.Tel("Het venster is te klein");
  EXPECT_LE(meldingen, static_cast<int>(seconden * 60) + 3)
      << keer << " resizes in " << seconden << " s";
  EXPECT_GE(meldingen, 2) << "the notice follows the size";
  pty.Grootte(80, 25);
  ASSERT_TRUE(pty.WachtOp("ZOR Software"));
}

}  // namespace
