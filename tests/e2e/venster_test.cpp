// The real game in a window that is too small: it pauses with a notice of the size it needs, its
// clock standing still, and goes on exactly where it was once the window is large enough.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "bediening.h"
#include "speelhulp.h"
#include "tmux.h"

namespace {

using e2e::Opties;
using e2e::Tmux;
using namespace std::chrono_literals;

const std::string kTijdIsOm = "T I J D   I S   O M";

TEST(Venster, TeKleinTijdensEenVraagPauzeertDeKlokEnHetSchermKomtExactTerug) {
  Tmux tmux;
  ASSERT_TRUE(e2e::NaarEenVraag(tmux)) << tmux.Tekst();
  const std::vector<std::string> vraag = tmux.Scherm();

  tmux.Grootte(70, 20);
  ASSERT_TRUE(tmux.WachtOp("Het venster is te klein (70 x 20).", 2s)) << tmux.Tekst();
  EXPECT_TRUE(tmux.WachtOp("Maak het minstens 80 x 25 tekens groot;", 0ms)) << tmux.Tekst();
  EXPECT_FALSE(tmux.WachtOp("Kies de provincie:", 0ms)) << tmux.Tekst();
  // A key while the game pauses is not taken: no answer, no arrow.
  tmux.Toetsen({"a"});
  // Longer than the whole answer time.
  std::this_thread::sleep_for(12s);
  EXPECT_FALSE(tmux.WachtOp(kTijdIsOm, 0ms)) << tmux.Tekst();

  tmux.Grootte(80, 25);
  EXPECT_TRUE(e2e::WachtTot(
      tmux, [&](const auto& scherm) { return scherm == vraag; }, 2s))
      << tmux.Tekst();
  // Had the clock run on, the time would be out: the cursor hidden, the message 2 s later.
  EXPECT_TRUE(tmux.CursorZichtbaar()) << "the answer letter is awaited";
  std::this_thread::sleep_for(3s);
  EXPECT_TRUE(tmux.CursorZichtbaar()) << tmux.Tekst();
  EXPECT_FALSE(tmux.WachtOp(kTijdIsOm, 0ms)) << tmux.Tekst();
  // The clock goes on from where it stood: the rest of the 11 s, then the message 2 s later.
  ASSERT_TRUE(tmux.WachtOp(kTijdIsOm, 12s)) << tmux.Tekst();
  EXPECT_EQ(tmux.Cellen(14, 30, 1), " ") << "no answer was given";
  tmux.Toetsen({"Escape"});
  // Back on the title screen, whose key loop runs once the maker's line scrolls on row 21.
  ASSERT_TRUE(e2e::WachtTot(
      tmux, [](const auto& scherm) { return e2e::OpRij(scherm, 21, "ZOR Software"); }, 10s))
      << tmux.Tekst();
  tmux.Toetsen({"Escape"});
  EXPECT_EQ(tmux.Afsluitstatus(), 0) << tmux.Tekst();
}

TEST(Venster, EenTeKleinVensterBijDeStartWachtTotHetGrootGenoegIs) {
  Tmux tmux(Opties().Grootte(60, 20));
  ASSERT_TRUE(tmux.WachtOp("Het venster is te klein (60 x 20).")) << tmux.Tekst();
  // Every line of the notice fits the small window, centred.
  for (const std::string& regel : tmux.Scherm()) {
    const auto begin = regel.find_first_not_of(' ');
    if (begin == std::string::npos) continue;
    const auto eind = regel.find_last_not_of(' ');
    EXPECT_LE(begin > 60 - 1 - eind ? begin - (60 - 1 - eind) : (60 - 1 - eind) - begin, 1u)
        << regel;
  }
  tmux.Grootte(80, 25);
  ASSERT_TRUE(tmux.WachtOp("ZOR Software")) << tmux.Tekst();
  EXPECT_TRUE(tmux.WachtOp("Druk op de spatiebalk", 0ms)) << tmux.Tekst();
  EXPECT_FALSE(tmux.WachtOp("te klein", 0ms)) << tmux.Tekst();
  tmux.Toetsen({"Escape"});
  EXPECT_EQ(tmux.Afsluitstatus(), 0) << tmux.Tekst();
}

}  // namespace
