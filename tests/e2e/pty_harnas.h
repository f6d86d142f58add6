// The real game on a pseudo-terminal of the test's own (forkpty), with nothing in between: the
// test is the terminal, so it can hang up under the game by closing the master. Everything the
// game writes is read all the time (a full terminal would stop it) and kept, its escape
// sequences taken out, as text to wait for.
//
//   e2e::Pty pty;                                  // 80x25, TERM=xterm-256color
//   ASSERT_TRUE(pty.WachtOp("Druk op de spatiebalk"));
//   pty.Sluiten();                                 // the terminal hangs up
//   EXPECT_EQ(pty.Einde(1s)->status, 129);
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

class Pty {
 public:
  // How the game finds SIGHUP: delivered as usual, blocked, or ignored (nohup).
  enum class Ophangsignaal { Afgeleverd, Geblokkeerd, Genegeerd };

  struct Opzet {
    Ophangsignaal sighup = Ophangsignaal::Afgeleverd;
    // The game's working directory (LANDWIJ.HS lands there); it must exist.
    std::filesystem::path map = std::filesystem::temp_directory_path();
    // More environment for the game, "NAME=value" each.
    std::vector<std::string> omgeving;
    // TERM for the game.
    std::string term = "xterm-256color";
    // Limits of the game's process (ulimit), a resource of setrlimit and its soft limit each.
    std::vector<std::pair<int, rlim_t>> limieten = {};
  };

  // Starts the game on a new pseudo-terminal of 80x25. Throws std::runtime_error when it cannot.
  explicit Pty(Opzet opzet);
  Pty() : Pty(Opzet{}) {}
  // Kills the game if it still runs.
  ~Pty();
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  pid_t Proces() const { return pid_; }
  // Sends bytes as typed keys.
  void Typ(std::string_view bytes);
  // Waits until `tekst` stands in what the game wrote after the last text waited for (escape
  // sequences left out, so a row's text reads whole); false when it did not within `maximaal`.
  bool WachtOp(std::string_view tekst, std::chrono::milliseconds maximaal = 10s);
  // Waits until the game wrote `bytes` exactly (an escape sequence too) after the last bytes
  // waited for this way.
  bool WachtOpBytes(std::string_view bytes, std::chrono::milliseconds maximaal = 10s);
  // From now on WachtOp and WachtOpBytes look only at what the game writes after this.
  void Markeer();
  // How often the game wrote `bytes` since the last Markeer.
  int Tel(std::string_view bytes);
  // Whether the game ever wrote `bytes`.
  bool OntvingOoit(std::string_view bytes);
  // The terminal's modes as the game left them (the master reads the pair's).
  bool Ixon();
  bool Echo();
  // Resizes the terminal, as a window resized by the player: the game gets SIGWINCH.
  void Grootte(int breedte, int hoogte);
  // From now on nothing the game writes is read, as from a frozen window: once the terminal's
  // buffer is full, the game's writes stand. The terminal stays open.
  void LezenStoppen();

  // Hangs the terminal up: closes the master. Notes the moment and the game's CPU time so far.
  void Sluiten();
  // How the game ended.
  struct Uitkomst {
    int status;           // the exit status, or 128 + the signal that ended it
    double seconden;      // from Sluiten (or from the start) to the end
    double cpuNaSluiten;  // seconds of CPU the game used after Sluiten
  };
  // Waits up to `maximaal` for the game to end; nullopt (and the game still runs) when it does not.
  std::optional<Uitkomst> Einde(std::chrono::milliseconds maximaal);

 private:
  void Lezen();
  bool Wacht(std::string_view wat, bool bytes, std::chrono::milliseconds maximaal);

  pid_t pid_ = -1;
  int master_ = -1;
  int stopPijp_[2] = {-1, -1};  // wakes the reader when the master closes
  std::thread lezer_;
  std::mutex slot_;
  std::string bytes_;            // everything written, as it came
  std::string tekst_;            // the same without escape sequences and control bytes
  std::size_t bytesGezien_ = 0;  // how far WachtOpBytes has looked
  std::size_t tekstGezien_ = 0;  // how far WachtOp has looked
  std::size_t gemarkeerd_ = 0;   // where Markeer was last called, in bytes_
  int escStand_ = 0;             // the sequence filter's state between two reads
  std::chrono::steady_clock::time_point gesloten_;
  double cpuBijSluiten_ = 0;
  bool klaar_ = false;
};

// The CPU time of process `pid` so far in seconds (user and system), from /proc.
double CpuSeconden(pid_t pid);

}  // namespace e2e
