// The sound of the real game: a wrong key on the title screen, played into an ALSA device of the
// test's own that records to a file, and the game without any sound device.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "opname.h"
#include "tmux.h"

namespace {

using e2e::AlsaMap;
using e2e::Opties;
using e2e::Tmux;
using namespace std::chrono_literals;

// The maker's line scrolls once the title's key loop runs.
const std::string kLoopt = "ZOR Software";

}  // namespace

TEST(Geluid, EenVerkeerdeToetsOpHetTitelschermGeeftDeFoutPiep) {
#if !LANDWIJZER_ALSA
  GTEST_SKIP() << "built without ALSA: the game is silent";
#endif
  const AlsaMap alsa;
  alsa.Opnemen();
  Tmux tmux(Opties().Omgeving(alsa.Omgeving()));
  ASSERT_TRUE(tmux.WachtOp(kLoopt)) << tmux.Tekst();
  tmux.Toetsen({"x"});
  std::this_thread::sleep_for(500ms);
  tmux.Toetsen({"Escape"});
  ASSERT_EQ(tmux.Afsluitstatus(), 0) << tmux.Tekst();
  EXPECT_EQ(tmux.Foutuitvoer(), "");

  const e2e::Opname opname = e2e::LeesWav(alsa.Opname());
  ASSERT_GT(opname.samplesPerSeconde, 0) << "no recording at " << alsa.Opname();
  const auto klanken = e2e::Klanken(opname);
  // 200 Hz for 2 clock ticks of 1/18.2065 s.
  ASSERT_EQ(klanken.size(), 1u);
  EXPECT_NEAR(klanken[0].hz, 200, 2);
  EXPECT_NEAR(klanken[0].ms, 2000 / 18.2065, 1);
}

TEST(Geluid, ZonderGeluidsapparaatSpeeltHetSpelStilZonderEenWoord) {
  // A default device that cannot open: ALSA would complain about it on stderr.
  const AlsaMap alsa;
  alsa.Configuratie("pcm.!default { type plug slave.pcm \"bestaat_niet\" }\n");
  Tmux tmux(Opties().Omgeving(alsa.Omgeving()));
  ASSERT_TRUE(tmux.WachtOp(kLoopt)) << tmux.Tekst();
  tmux.Toetsen({"x"});
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(tmux.WachtOp("Druk op de spatiebalk")) << tmux.Tekst();
  tmux.Toetsen({"Escape"});
  ASSERT_EQ(tmux.Afsluitstatus(), 0) << tmux.Tekst();
  EXPECT_EQ(tmux.Foutuitvoer(), "");
}
