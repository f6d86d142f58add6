// The narrow interface through which the console core reaches the outside world. The terminal,
// the web page's device and the headless test machine implement it; the terminal plays its tones
// on a sound card of its own (console/geluidskaart.h).
#pragma once

#include <string>
#include <vector>

#include "console/scherm.h"
#include "console/tijd.h"

namespace console {

enum class Weergave { Kleur, Monochroom };

// One entry of the tone queue as the speaker plays it: `frequentie` Hz from `begin` for
// `klinkt` nanoseconds, then silence until `begin` + `duur`. Frequency 0 is a rest; the notes
// of the low octaves fall between whole hertz (B in octave 0 is 123.75 Hz).
struct Klank {
  double frequentie = 0;
  Tijdstip begin = 0;
  Tijdstip duur = 0;
  Tijdstip klinkt = 0;
  bool operator==(const Klank&) const = default;
};

class Apparaat {
 public:
  virtual ~Apparaat() = default;

  // The time now.
  virtual Tijdstip Nu() = 0;
  // Waits until input arrives or the moment `tot` comes, whichever is first, and returns the keys
  // that arrived (in the key codes of the keyboard buffer); returns at once when `tot` has passed.
  // With `tot` kNooit it blocks until there is input (a device with nothing more to give returns).
  virtual std::vector<std::string> WachtOpInvoer(Tijdstip tot) = 0;
  // Shows the screen; only what differs from what is shown needs drawing.
  virtual void Toon(const Beeld& beeld) = 0;
  // Plays one entry of the tone queue at its moment; the queue keeps the timing, so a device
  // without sound simply does nothing.
  virtual void Speel(const Klank& klank) = 0;
  // Local time of day in seconds since midnight.
  virtual double SecondenSindsMiddernacht() = 0;
  // Whether the display shows colours.
  virtual Weergave Soort() = 0;
};

}  // namespace console
