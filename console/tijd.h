// The time of the console: moments on the device's clock and the clock's ticks, for the core,
// the devices, the key decoder and the music reader alike.
#pragma once

#include <cstdint>
#include <limits>

namespace console {

// A moment on the device's monotonic clock, in nanoseconds.
using Tijdstip = std::int64_t;
inline constexpr Tijdstip kSeconde = 1'000'000'000;

inline constexpr double kTicksPerSeconde = 18.2065;

// A deadline that never comes: a wait for input until kNooit lasts until a key, a signal or a
// change of the window, however long that takes.
inline constexpr Tijdstip kNooit = std::numeric_limits<Tijdstip>::max();

// The moment `ticks` clock ticks after 0.
inline Tijdstip TicksNaarTijd(double ticks) {
  return static_cast<Tijdstip>(ticks * 1e9 / kTicksPerSeconde + 0.5);
}

}  // namespace console
