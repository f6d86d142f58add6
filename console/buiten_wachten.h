// Waiting for something outside the game that another program holds (the lock on the score
// file). It goes by the system's monotonic clock, not the game's, and is no event point: no timer
// event, no drawing and no key read happen meanwhile.
#pragma once

#include <cstdint>
#include <functional>

namespace console {

// Tries `poging` until it succeeds (true) or `seconden` have passed (false, after a last try at
// the end), pausing `tussenpoos` seconds between two tries. A signal that ends the program ends
// the wait within moments by throwing Beeindigd, as every wait of the game does, and so does a
// terminal that hangs up (as SIGHUP); other signals neither cut it short nor lengthen it.
bool Herhalen(const std::function<bool()>& poging, double seconden, double tussenpoos);

// Pauses `seconden` by the same pause as Herhalen's, so that a signal that ends the program ends
// it too.
void Rusten(double seconden);

// The pause of Herhalen until `tot` (CLOCK_MONOTONIC in nanoseconds). A plain sleep unless a
// device gives its own: the terminal's is woken by the signals it takes, the page's hands control
// to the browser. RustMet(nullptr) puts the plain sleep back.
using Rust = void (*)(std::int64_t tot);
void RustMet(Rust rust);

// The system's monotonic clock in nanoseconds.
std::int64_t Monotoon();

}  // namespace console
