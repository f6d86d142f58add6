#include "console/sound/synthesizer.h"

#include <algorithm>
#include <cmath>

namespace console {

namespace {
constexpr std::int64_t kNsPerSeconde = 1'000'000'000;
}

Synthesizer::Synthesizer(int samplesPerSeconde, Tijdstip begin)
    : samplesPerSeconde_(samplesPerSeconde),
      begin_(begin),
      einde_(begin),
      zacht_(std::max(1, samplesPerSeconde / 1000)) {}

std::int64_t Synthesizer::Monster(Tijdstip moment) const {
  return ((moment - begin_) * samplesPerSeconde_ + kNsPerSeconde / 2) / kNsPerSeconde;
}

Tijdstip Synthesizer::Moment(std::int64_t monster) const {
  return begin_ + monster * kNsPerSeconde / samplesPerSeconde_;
}

void Synthesizer::Voeg(const Klank& klank) {
  // Entries keep their lengths; only their start moves, so a late queue stays in step.
  const Tijdstip start = std::max({klank.begin, einde_, Positie()});
  einde_ = start + klank.duur;
  rij_.push_back(Geplaatst{klank.frequentie, Monster(start),
                           Monster(start + std::min(klank.klinkt, klank.duur)), Monster(einde_)});
}

void Synthesizer::Golf(const Geplaatst& klank, std::span<std::int16_t> samples) const {
  const std::int64_t lengte = klank.stilte - klank.begin;
  std::int64_t sinds = volgende_ - klank.begin;
  // Where in its period the wave is, in steps of 1/rate of a period. The frequencies of the queue
  // are whole hertz or, below octave 3, eighths of one: sums of such steps are exact in a double,
  // so the phase stays exact over any length. The first half of each period is high.
  const auto periode = static_cast<double>(samplesPerSeconde_);
  double fase = std::fmod(static_cast<double>(sinds) * klank.frequentie, periode);
  for (std::int16_t& sample : samples) {
    const std::int64_t rand = std::min(sinds + 1, lengte - sinds);
    const auto niveau =
        static_cast<std::int16_t>(rand > zacht_ ? kSterkte : kSterkte * rand / (zacht_ + 1));
    sample = 2 * fase < periode ? niveau : static_cast<std::int16_t>(-niveau);
    fase += klank.frequentie;
    if (fase >= periode) fase -= periode;
    ++sinds;
  }
}

void Synthesizer::Vul(std::span<std::int16_t> samples) {
  while (!samples.empty()) {
    while (!rij_.empty() && rij_.front().einde <= volgende_) rij_.pop_front();
    // Up to the next change: the start of the sound, its end, or the end of the entry.
    std::int64_t grens = volgende_ + static_cast<std::int64_t>(samples.size());
    bool klinkt = false;
    if (!rij_.empty()) {
      const Geplaatst& klank = rij_.front();
      klinkt = volgende_ >= klank.begin && volgende_ < klank.stilte;
      grens = std::min(grens, volgende_ < klank.begin ? klank.begin
                              : klinkt                ? klank.stilte
                                                      : klank.einde);
    }
    const auto stuk = samples.first(static_cast<std::size_t>(grens - volgende_));
    // A frequency of half the sample rate or more cannot be drawn and is not heard anyway.
    if (klinkt && rij_.front().frequentie > 0 && 2 * rij_.front().frequentie < samplesPerSeconde_) {
      Golf(rij_.front(), stuk);
    } else {
      std::fill(stuk.begin(), stuk.end(), std::int16_t{0});
    }
    volgende_ = grens;
    samples = samples.subspan(stuk.size());
  }
}

}  // namespace console
