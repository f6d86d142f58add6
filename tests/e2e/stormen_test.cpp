// Storms a player does not make on purpose but a terminal or a desktop can: thousands of
// resizes, Ctrl+S. The game neither loses time nor stops to them, and the lock wait on the
// table's file keeps its length.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "highscore/tijdelijke_map.h"
#include "opname.h"
#include "pty_harnas.h"
#include "pty_wegen.h"

namespace {

using e2e::Pty;
using namespace std::chrono_literals;
using Klok = std::chrono::steady_clock;

double Seconden(Klok::duration duur) {
  return std::chrono::duration<double>(duur).count();
}

// SIGWINCH to a process about a thousand times a second while it lives.
class Storm {
 public:
  explicit Storm(pid_t pid)
      : draad_([this, pid] {
          while (!stoppen_) {
            kill(pid, SIGWINCH);
            std::this_thread::sleep_for(1ms);
          }
        }) {}
  ~Storm() {
    stoppen_ = true;
    draad_.join();
  }
  Storm(const Storm&) = delete;
  Storm& operator=(const Storm&) = delete;

 private:
  std::atomic<bool> stoppen_ = false;
  std::thread draad_;
};

// A game in a directory of its own whose LANDWIJ.HS the test holds locked.
class SlotVast {
 public:
  SlotVast() {
    const auto pad = map_.pad() / "LANDWIJ.HS";
    std::ofstream(pad, std::ios::binary).put('\0');
    slot_ = open(pad.c_str(), O_RDWR | O_CLOEXEC);
    if (flock(slot_, LOCK_EX) != 0) throw std::runtime_error("cannot lock LANDWIJ.HS");
  }
  ~SlotVast() { close(slot_); }
  SlotVast(const SlotVast&) = delete;
  SlotVast& operator=(const SlotVast&) = delete;
  const std::filesystem::path& Map() const { return map_.pad(); }

 private:
  TijdelijkeMap map_{TijdelijkeMap::Werkmap::Blijft};
  int slot_ = -1;
};

}  // namespace

// The wait for the lock at the start lasts three seconds (within a clock tick of 1/18.2 s) and
// then the alert comes, however many resizes arrive meanwhile.
TEST(Signaalstorm, DeSlotwachtDuurtDrieSecondenOndanksDuizendSIGWINCHPerSeconde) {
  const SlotVast slot;
  const auto begin = Klok::now();
  Pty pty({.sighup = Pty::Ophangsignaal::Afgeleverd, .map = slot.Map(), .omgeving = {}});
  const Storm storm(pty.Proces());
  ASSERT_TRUE(e2e::NaarEenMelding(pty));
  const double duur = Seconden(Klok::now() - begin);
  EXPECT_GE(duur, 3.0);
  // A tick, and the start of the game before its wait.
  EXPECT_LT(duur, 3.0 + 1 / 18.2065 + 0.1);
}

// SIGTERM in the middle of the lock wait, in a storm of resizes, ends the game at once.
TEST(Signaalstorm, SIGTERMInDeSlotwachtEindigtHetSpelBinnen100ms) {
  const SlotVast slot;
  Pty pty({.sighup = Pty::Ophangsignaal::Afgeleverd, .map = slot.Map(), .omgeving = {}});
  {
    const Storm storm(pty.Proces());
    std::this_thread::sleep_for(1s);
    ASSERT_FALSE(pty.WachtOp("DRUK", 0ms)) << "the lock wait is still on";
    ASSERT_EQ(kill(pty.Proces(), SIGTERM), 0);
    const auto uitkomst = pty.Einde(1s);
    ASSERT_TRUE(uitkomst) << "still running 1 s after SIGTERM";
    EXPECT_EQ(uitkomst->status, 128 + SIGTERM);
    EXPECT_LT(uitkomst->seconden, 0.1);
  }
}

// A storm of a thousand resizes during a question costs at most one redraw a frame, and the next
// key is read within a frame after it (the cursor goes as the answer is taken).
TEST(Signaalstorm, NaDuizendSIGWINCHWordtDeVolgendeToetsBinnenEenBeeldGelezen) {
  const TijdelijkeMap map(TijdelijkeMap::Werkmap::Blijft);
  Pty pty({.sighup = Pty::Ophangsignaal::Afgeleverd, .map = map.pad(), .omgeving = {}});
  ASSERT_TRUE(e2e::NaarEenVraag(pty));
  pty.Markeer();
  const auto begin = Klok::now();
  for (int keer = 0; keer < 1000; ++keer) {
    kill(pty.Proces(), SIGWINCH);
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  const double storm = Seconden(Klok::now() - begin);
  // Each redraw of the whole screen begins by clearing it (xterm's clear: home, erase all); at
  // most one a frame of 1/60 s, a few in a row, and the last one after the storm.
  std::this_thread::sleep_for(100ms);
  EXPECT_LE(pty.Tel("\x1b[H\x1b[2J"), storm * 60 + 4) << "in " << storm << " s";
  pty.Markeer();
  const auto getypt = Klok::now();
  pty.Typ("A");
  ASSERT_TRUE(pty.WachtOpBytes("\x1b[?25l", 10s)) << "the answer was never taken";
  // A frame is 1/60 s; the rest is the test's own reading, under load.
  EXPECT_LT(Seconden(Klok::now() - getypt), 0.1);
}

// Ctrl+S during a question is a key like others (the wrong-key tone: 200 Hz for two ticks), not
// a stop of the terminal's output; the terminal has its flow control back after the game.
TEST(CtrlS, InEenVraagIsHetEenToetsEnNaAfloopHeeftDeTerminalIxonWeer) {
#if !LANDWIJZER_ALSA
  GTEST_SKIP() << "built without ALSA: the wrong-key tone cannot be heard";
#endif
  const e2e::AlsaMap alsa;
  alsa.Opnemen();
  const TijdelijkeMap map(TijdelijkeMap::Werkmap::Blijft);
  Pty pty(
      {.sighup = Pty::Ophangsignaal::Afgeleverd, .map = map.pad(), .omgeving = {alsa.Omgeving()}});
  ASSERT_TRUE(pty.Ixon()) << "a new terminal has flow control";
  ASSERT_TRUE(e2e::NaarEenVraag(pty));
  EXPECT_FALSE(pty.Ixon()) << "no flow control while the game runs";
  pty.Typ("\x13");
  std::this_thread::sleep_for(500ms);
  // Esc leaves the question for the title, a second Esc the game; both answered at once.
  pty.Markeer();
  pty.Typ("\x1b");
  ASSERT_TRUE(pty.WachtOp("ZOR Software", 2s)) << "Esc after Ctrl+S was not answered";
  pty.Typ("\x1b");
  const auto uitkomst = pty.Einde(2s);
  ASSERT_TRUE(uitkomst) << "still running after Esc on the title";
  EXPECT_EQ(uitkomst->status, 0);
  EXPECT_TRUE(pty.Ixon()) << "flow control back after the game";

  const auto klanken = e2e::Klanken(e2e::LeesWav(alsa.Opname()));
  int tonen = 0;
  for (const auto& klank : klanken) {
    if (std::abs(klank.hz - 200) < 2 && std::abs(klank.ms - 2000 / 18.2065) < 2) ++tonen;
  }
  EXPECT_EQ(tonen, 1) << "the wrong-key tone once, for Ctrl+S";
}
