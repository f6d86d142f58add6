// Where the tones of the queue are heard. The queue keeps the timing itself, so a sound card
// only has to play each entry at its moment; without one the game is simply silent.
#pragma once

#include "console/apparaat.h"

namespace console {

class Geluidskaart {
 public:
  virtual ~Geluidskaart() = default;
  // Plays `klank` at its moment on the device's clock; returns at once.
  virtual void Speel(const Klank& klank) = 0;
};

}  // namespace console
