// The log of what a program writes to its terminal, as tmux hands it on (pipe-pane): one line per
// read, "nanoseconds bytes shades", the time on the steady clock that every process shares, the
// shades the light-shade glyphs (U+2591) in it. With a raw file, the bytes themselves too, one read
// after the other, for a replay: each read's bytes are in it before its line is in the log.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>

namespace bench {

using Tijd = std::chrono::steady_clock::time_point;

// Logs stdin to `log` (and its bytes to `ruw`, when not empty) until it ends; `log` with ".klaar"
// added appears once it listens.
int Opnemen(const std::filesystem::path& log, const std::filesystem::path& ruw = {});

// Calls `regel` with each read's time, bytes and shades, in order.
void Lees(const std::filesystem::path& log,
          const std::function<void(Tijd, std::uint64_t, std::uint64_t)>& regel);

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
