// The PC speaker in samples: lays the entries of the tone queue one after another on a line of
// samples and gives the square wave of what sounds. Plain code, no device.
#pragma once

#include <cstdint>
#include <deque>
#include <span>

#include "console/apparaat.h"

namespace console {

class Synthesizer {
 public:
  // A silent speaker at `samplesPerSeconde` whose first sample is the moment `begin`.
  Synthesizer(int samplesPerSeconde, Tijdstip begin);

  // Adds the next entry of the queue. It starts at its own begin, or later when the entry before
  // it has not ended yet or its moment has already been written: a tone always sounds whole.
  void Voeg(const Klank& klank);
  // Writes the next samples: a square wave at the frequency of the entry that sounds, softened
  // over a millisecond at its start and end; silence elsewhere.
  void Vul(std::span<std::int16_t> samples);

  // The moment of the next sample that Vul writes.
  Tijdstip Positie() const { return Moment(volgende_); }
  // The moment the last added entry ends; `begin` while none was added.
  Tijdstip Einde() const { return einde_; }

  // Peak level of a sounding sample.
  static constexpr std::int16_t kSterkte = 8000;

 private:
  // An entry as it lies on the line: sample numbers from the first sample.
  struct Geplaatst {
    double frequentie;
    std::int64_t begin;   // first sample
    std::int64_t stilte;  // first sample after the sound
    std::int64_t einde;   // first sample of whatever follows
  };

  std::int64_t Monster(Tijdstip moment) const;
  Tijdstip Moment(std::int64_t monster) const;
  // The sounding samples of `klank` from sample volgende_ on.
  void Golf(const Geplaatst& klank, std::span<std::int16_t> samples) const;

  int samplesPerSeconde_;
  Tijdstip begin_;             // the moment of sample 0
  std::int64_t volgende_ = 0;  // number of the next sample to write
  Tijdstip einde_;             // when the last added entry ends
  std::int64_t zacht_;         // samples over which a tone swells and fades
  std::deque<Geplaatst> rij_;  // entries not yet written whole, in order
};

}  // namespace console
