// The terminal's clock: the system's monotonic clock, standing still while the game pauses.
#include <ctime>

#include "console/buiten_wachten.h"
#include "console/terminal/terminal.h"

namespace console {

// Only the outermost holder notes the start and adds the pause to verschoven_, so nested pauses
// are not counted twice.
Terminal::KlokStil::KlokStil(Terminal& terminal) : terminal_(terminal) {
  if (terminal_.stil_++ == 0) terminal_.stilSinds_ = Klok();
}

Terminal::KlokStil::~KlokStil() {
  if (--terminal_.stil_ == 0) terminal_.verschoven_ += Klok() - terminal_.stilSinds_;
}

Tijdstip Terminal::Klok() {
  return Monotoon();
}

Tijdstip Terminal::Nu() {
  // Stopped at 100 with verschoven_ 10, this stays 90; released at 130, verschoven_ becomes 40 and
  // time goes on from 90.
  return (stil_ > 0 ? stilSinds_ : Klok()) - verschoven_;
}

// Local wall-clock time, which pauses do not hold and a clock change can move backwards.
double Terminal::SecondenSindsMiddernacht() {
  timespec tijd{};
  clock_gettime(CLOCK_REALTIME, &tijd);
  tm lokaal{};
  localtime_r(&tijd.tv_sec, &lokaal);
  return lokaal.tm_hour * 3600.0 + lokaal.tm_min * 60.0 + lokaal.tm_sec +
         static_cast<double>(tijd.tv_nsec) / kSeconde;
}

}  // namespace console
