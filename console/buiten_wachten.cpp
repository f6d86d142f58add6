/*
 * Turns waits in seconds into absolute moments on the monotonic clock and hands them to one
 * replaceable pause function, shared by the retry loop and the single pause.
 */
#include "console/buiten_wachten.h"

#include <time.h>

#include <algorithm>

#include "console/tijd.h"

namespace console {
namespace {

std::int64_t Nanoseconden(double seconden) {
  return static_cast<std::int64_t>(seconden * static_cast<double>(kSeconde));
}

// Signals neither cut it short nor end it: a device that takes signals gives its own pause.
void Slapen(std::int64_t tot) {
  const timespec moment{static_cast<time_t>(tot / kSeconde), static_cast<long>(tot % kSeconde)};
  // The moment is absolute, so a sleep that is broken off starts again without growing longer.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &moment, nullptr) != 0) {
  }
}

Rust rusten = Slapen;

}  // namespace

void RustMet(Rust rust) {
  rusten = rust != nullptr ? rust : Slapen;
}

std::int64_t Monotoon() {
  timespec tijd{};
  clock_gettime(CLOCK_MONOTONIC, &tijd);
  return static_cast<std::int64_t>(tijd.tv_sec) * kSeconde + tijd.tv_nsec;
}

void Rusten(double seconden) {
  rusten(Monotoon() + Nanoseconden(seconden));
}

bool Herhalen(const std::function<bool()>& poging, double seconden, double tussenpoos) {
  const std::int64_t einde = Monotoon() + Nanoseconden(seconden);
  for (;;) {
    if (poging()) return true;
    const std::int64_t nu = Monotoon();
    if (nu >= einde) return false;
    // Cut off at the end: with 1 s and pauses of 0.4 s, tries come at about 0, 0.4, 0.8 and 1 s.
    rusten(std::min(einde, nu + Nanoseconden(tussenpoos)));
  }
}

}  // namespace console
