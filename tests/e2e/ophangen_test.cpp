// A terminal that goes away under the game: the test is the terminal (a pseudo-terminal of its
// own, nothing in between) and hangs up by closing it, at every kind of wait of the game and at
// random moments of a scripted game, with SIGHUP delivered, blocked and ignored (nohup). The game
// ends as SIGHUP ends it, at once and without burning the processor meanwhile.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <future>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bestanden.h"
#include "highscore/tijdelijke_map.h"
#include "pty_harnas.h"
#include "pty_wegen.h"

namespace {

using e2e::NaarDeInstructievraag;
using e2e::NaarDeNaamInvoer;
using e2e::NaarDeTitel;
using e2e::NaarEenFonkelscherm;
using e2e::NaarEenMelding;
using e2e::NaarEenVraag;
using e2e::Pty;
using namespace std::chrono_literals;

// A hung-up terminal ends the game as SIGHUP does: status 128 + 1.
constexpr int kStatusNaOphangen = 129;
// What a game that takes the terminal writes first: xterm's alternate screen.
constexpr char kAlternatiefScherm[] = "\x1b[?1049h";

// At the start the game waits three seconds for the lock the test holds.
bool InDeSlotWacht(Pty& pty) {
  std::this_thread::sleep_for(1s);
  return !pty.WachtOp("DRUK", 0ms);
}

struct Wacht {
  const char* naam;
  bool slotVast;  // the test holds the lock on LANDWIJ.HS
  std::function<bool(Pty&)> erheen;
};

const char* Naam(Pty::Ophangsignaal sighup) {
  switch (sighup) {
    case Pty::Ophangsignaal::Afgeleverd:
      return "SIGHUP delivered";
    case Pty::Ophangsignaal::Geblokkeerd:
      return "SIGHUP blocked";
    case Pty::Ophangsignaal::Genegeerd:
      return "SIGHUP ignored";
  }
  return "";
}

// One game brought to `wacht` and hung up there; "" when all went as it must, else what did not.
std::string HangOpBij(const Wacht& wacht, Pty::Ophangsignaal sighup) {
  const std::string waar = std::string(wacht.naam) + ", " + Naam(sighup) + ": ";
  const TijdelijkeMap map(TijdelijkeMap::Werkmap::Blijft);
  const auto tabel = map.pad() / "LANDWIJ.HS";
  std::ofstream(tabel, std::ios::binary) << e2e::TeVerslaanTabel();
  const int slot = open(tabel.c_str(), O_RDWR | O_CLOEXEC);
  if (wacht.slotVast && flock(slot, LOCK_EX) != 0) return waar + "no lock";
  Pty pty({.sighup = sighup, .map = map.pad(), .omgeving = {}});
  const bool daar = wacht.erheen(pty);
  pty.Sluiten();
  const auto uitkomst = pty.Einde(1s);
  close(slot);
  if (!daar) return waar + "the wait did not come";
  if (!uitkomst) return waar + "still running 1 s after the hang-up";
  std::string fouten;
  if (uitkomst->status != kStatusNaOphangen) {
    fouten += waar + "status " + std::to_string(uitkomst->status) + "\n";
  }
  if (uitkomst->cpuNaSluiten >= 0.1) {
    fouten += waar + "CPU after the hang-up " + std::to_string(uitkomst->cpuNaSluiten) + " s\n";
  }
  if (e2e::Inhoud(tabel) != e2e::TeVerslaanTabel()) fouten += waar + "LANDWIJ.HS changed\n";
  return fouten;
}

}  // namespace

TEST(Ophangen, BijElkeSoortWachtEindigtHetSpelAlsDoorSIGHUP) {
  const Wacht wachten[] = {
      {"the title", false, NaarDeTitel},
      {"the instructions question", false, NaarDeInstructievraag},
      {"a sparkle screen", false, NaarEenFonkelscherm},
      {"a question", false, NaarEenVraag},
      {"the name entry", false, NaarDeNaamInvoer},
      {"an alert", true, NaarEenMelding},
      {"the lock wait", true, InDeSlotWacht},
  };
  // Each wait in its own game, all at once.
  std::vector<std::future<std::string>> uitslagen;
  for (const Wacht& wacht : wachten) {
    for (const auto sighup : {Pty::Ophangsignaal::Afgeleverd, Pty::Ophangsignaal::Geblokkeerd,
                              Pty::Ophangsignaal::Genegeerd}) {
      uitslagen.push_back(std::async(std::launch::async, HangOpBij, wacht, sighup));
    }
  }
  for (auto& uitslag : uitslagen) EXPECT_EQ(uitslag.get(), "");
}

// A game played blindly by a script (Space, n, 1, Space, then an answer every 100 ms) and hung
// up at a random moment of its first one and a half seconds; never a process left behind.
TEST(Ophangen, OpWillekeurigeMomentenBlijftGeenProcesAchter) {
  constexpr int kMomenten = 200;
  constexpr int kTegelijk = 16;
  std::mt19937 willekeurig(std::random_device{}());
  std::vector<int> momenten(kMomenten);
  for (int& ms : momenten) ms = std::uniform_int_distribution(0, 1500)(willekeurig);
  const auto speel = [](int ms) -> std::string {
    const TijdelijkeMap map(TijdelijkeMap::Werkmap::Blijft);
    Pty pty({.sighup = Pty::Ophangsignaal::Genegeerd, .map = map.pad(), .omgeving = {}});
    const auto begin = std::chrono::steady_clock::now();
    const auto sluiten = begin + std::chrono::milliseconds(ms);
    const std::string script[] = {" ", "n", "1", " "};
    for (int stap = 0; std::chrono::steady_clock::now() < sluiten; ++stap) {
      pty.Typ(stap < 4 ? script[stap] : std::string(1, static_cast<char>('A' + stap % 12)));
      std::this_thread::sleep_until(std::min(sluiten, std::chrono::steady_clock::now() + 100ms));
    }
    pty.Sluiten();
    const auto uitkomst = pty.Einde(1s);
    if (!uitkomst) return "closed at " + std::to_string(ms) + " ms: still running after 1 s";
    // Hung up before the game took the terminal, it finds no usable terminal (status 1); hung up
    // while it took it, its first bytes may be lost with the terminal, and it ends as by SIGHUP.
    const bool genomen = pty.OntvingOoit(kAlternatiefScherm);
    if (uitkomst->status != kStatusNaOphangen && (genomen || uitkomst->status != 1)) {
      return "closed at " + std::to_string(ms) + " ms: status " + std::to_string(uitkomst->status);
    }
    return "";
  };
  // A few games at a time, each worker taking the next moment as soon as its game is done.
  std::atomic<int> volgende = 0;
  const auto werker = [&] {
    std::string fouten;
    for (int i; (i = volgende++) < kMomenten;) {
      const std::string fout = speel(momenten[static_cast<std::size_t>(i)]);
      if (!fout.empty()) fouten += fout + "\n";
    }
    return fouten;
  };
  std::vector<std::future<std::string>> werkers;
  for (int i = 0; i < kTegelijk; ++i) werkers.push_back(std::async(std::launch::async, werker));
  for (auto& uitslag : werkers) EXPECT_EQ(uitslag.get(), "");
}
