// One program in a tmux pane of its own (the tests' driver: a private server, 80x25,
// TERM=tmux-256color unless told otherwise), driven through a control-mode client, so that a key or
// a look at the pane starts no tmux process and a look costs about a tenth of a millisecond.
// Everything the program writes to the terminal is logged (see opname.h).
//
//   bench::Paneel p("/usr/games/robots", {}, thuis);
//   p.Starten();                        // the program runs from here; p.start is the moment
//   auto t = p.WachtOpTekst("Druk op de spatiebalk", 5s);
//   p.Toetsen("Escape");
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "opname.h"
#include "tmux.h"

namespace bench {

using namespace std::chrono_literals;
using Rijen = std::vector<std::string>;  // the pane's rows as UTF-8, index 0 for row 1
using Klaar = std::function<bool(const Rijen&)>;

class Paneel {
 public:
  // Sets up the pane; the program waits until `Starten`. `thuis` becomes its HOME; `ruw`, when
  // not empty, gets the bytes written to the terminal as well.
  Paneel(const std::string& programma, const std::vector<std::string>& argumenten,
         const std::filesystem::path& thuis, const std::string& term = "tmux-256color",
         const std::filesystem::path& ruw = {});

  // Lets the program run; `start` is the moment just before it was let go.
  void Starten();
  Tijd start;

  // The program's process (the pane's shell starts it as its child).
  pid_t Pid();

  // Presses a key by its tmux name ("Escape", "Space", "j"); the moment just before it went.
  Tijd Toetsen(std::string_view naam);
  // Types a text literally.
  void Typ(std::string_view tekst);
  Rijen Scherm();

  // Looks at the pane until `klaar` holds; the moment it was first seen, or nullopt.
  std::optional<Tijd> WachtTot(const Klaar& klaar, std::chrono::milliseconds maximaal);
  std::optional<Tijd> WachtOpTekst(const std::string& tekst, std::chrono::milliseconds maximaal);
  // Presses a key until `klaar` holds: a screen that empties the keyboard buffer first throws
  // away a key that came while it was being drawn.
  std::optional<Tijd> DrukTot(std::string_view toets, const Klaar& klaar);
  std::optional<Tijd> DrukTot(std::string_view toets, const std::string& tekst);

  // What reached the terminal between two moments.
  Uitvoer UitvoerTussen(Tijd van, Tijd tot) const;
  const std::filesystem::path& Log() const { return log_; }

 private:
  e2e::Tmux tmux_;
  std::filesystem::path log_;
  pid_t pid_ = 0;
};

// A test of the rows that holds when `tekst` stands anywhere on the pane.
Klaar Toont(const std::string& tekst);

}  // namespace bench
