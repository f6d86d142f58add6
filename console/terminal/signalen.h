// The process's signals while the game holds the terminal. A handler only records what came and
// wakes the game's sleep through a pipe; the game acts on it at its next event point, never in
// the handler. Two exceptions: a crash, whose handler gives the terminal back with
// async-signal-safe calls only before the default action follows; and a write to a terminal that
// no longer reads, which a signal that ends the program cuts short (see Schrijven).
#pragma once

#include <termios.h>

#include <string>

namespace console {

// Thrown at an event point after a signal whose default action ends the process (SIGINT,
// SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, the real-time signals...). It unwinds the game to
// main(), so that every destructor runs (the terminal, the sound card and the table's lock are
// given back), and main() then ends the program with EindigMet(signaal).
struct Beeindigd {
  int signaal;
};

// What the handlers recorded since the last look.
struct Ontvangen {
  int einde = 0;         // a signal that ends the program, 0 when none came
  bool stoppen = false;  // SIGTSTP: the player suspends the game (Ctrl+Z)
  bool verder = false;   // SIGCONT: the process runs again after a stop by someone else
  bool grootte = false;  // SIGWINCH: the terminal changed size
};

class Signalen {
 public:
  // Takes over every signal whose default action ends the process, bar the crashes, and SIGTSTP
  // (each unless it was ignored when the program started, as under nohup), SIGCONT and SIGWINCH.
  // SIGPIPE and SIGXFSZ that the kernel raises for a write of the game's own end nothing: the
  // write fails (EPIPE, EFBIG) and the game deals with that; sent by kill they end the game.
  // SIGSYS and SIGTRAP that the kernel raises for an instruction are crashes. Made before ncurses
  // starts, which then leaves these alone instead of installing handlers that end the program
  // past us. One instance at a time; fails (std::system_error with errno) without a pipe.
  Signalen();
  // Puts every disposition back as it was found.
  ~Signalen();
  Signalen(const Signalen&) = delete;
  Signalen& operator=(const Signalen&) = delete;

  // From now on a crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, and SIGSYS and SIGTRAP from
  // the kernel) first gives terminal `fd` its modes `modi` back and writes `herstel` to it
  // (attributes off, cursor shown, alternate screen left); then the default action follows.
  // `fd` is also the descriptor that Schrijven cuts short.
  void BijCrash(int fd, const termios& modi, const std::string& herstel);

  // Held while the game writes to the terminal (curses' or its own bytes); nests. A terminal
  // that does not read (a frozen window, a stalled ssh) holds such a write, where no signal
  // would end it. Once a signal that ends the program has come, the write may stand 300 ms
  // more; then the terminal's descriptor is swapped for one on which every write fails at once,
  // so that the game goes on to its end: what the terminal did not take is given up, and so is
  // everything written after it.
  class Schrijven {
   public:
    Schrijven();
    ~Schrijven();
    Schrijven(const Schrijven&) = delete;
    Schrijven& operator=(const Schrijven&) = delete;
  };
  // Whether Schrijven gave the terminal up: nothing written reaches it any more.
  static bool Afgesneden();

  // A descriptor for poll(): readable while a signal waits to be looked at.
  int Wekker() const;
  // The signals that came since the last call; empties the pipe.
  Ontvangen Ophalen();
  // Stops the process as SIGTSTP's default action does and returns once it runs again; returns
  // at once where no job control can resume it (an orphaned process group).
  void Stoppen();

  // How a wait for the terminal ended.
  enum class Voorgrond {
    Ja,          // this process may use the terminal
    Einde,       // a signal that ends the program came (Ophalen still gives it)
    Onmogelijk,  // in the background with nothing to bring it forward (an orphaned process
                 // group, or SIGTTOU ignored)
  };
  // Until this process's group has terminal `fd` in the foreground: a job started or continued
  // in the background stops (SIGTTOU, as the terminal itself would stop it) until the shell's fg
  // brings it forward. Unlike the terminal's own stop, a signal that ends the program ends the
  // wait. Returns Ja at once for a terminal with no job control over this process.
  Voorgrond WachtOpVoorgrond(int fd);
};

// Whether this process's group may use terminal `fd` without being stopped: it is the
// terminal's foreground group, or the terminal is not this process's controlling terminal.
bool OpDeVoorgrond(int fd);

// Ends the program as killed by `signaal`, so that the shell sees the usual status (128 + the
// signal's number): the default action, raised. A signal whose default leaves a core file
// (SIGQUIT, SIGXCPU, SIGXFSZ, SIGSYS, SIGTRAP) leaves none: the game has already been unwound,
// so a core would show nothing of it.
[[noreturn]] void EindigMet(int signaal);

}  // namespace console
