// The log of what a program writes to its terminal, as tmux hands it on (pipe-pane): one line per
// read, "nanoseconds bytes shades", the time on the steady clock that every process shares, the
// shades the light-shade glyphs (U+2591) in it.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>

namespace bench {

using Tijd = std::chrono::steady_clock::time_point;

// Logs stdin to `log` until it ends; `log` with ".klaar" added appears once it listens.
int Opnemen(const std::filesystem::path& log);

// What reached the terminal between two moments: bytes, light shades, and redraws, counted as
// bursts of output with more than 10 ms of silence between them. The game's screens pass once a
// tick (55 ms) or slower, so what one pass draws is one burst.
struct Uitvoer {
  std::uint64_t bytes = 0;
  std::uint64_t schaduwen = 0;
  std::uint64_t beelden = 0;
};
Uitvoer UitvoerTussen(const std::filesystem::path& log, Tijd van, Tijd tot);

// The moment of the last read in the log; the clock's epoch when there is none.
Tijd LaatsteUitvoer(const std::filesystem::path& log);

}  // namespace bench
