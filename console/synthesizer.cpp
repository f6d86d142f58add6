#include "console/synthesizer.h"

#include <algorithm>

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

std::int16_t Synthesizer::Waarde(const Geplaatst& klank, std::int64_t monster) const {
  // A frequency of half the sample rate or more cannot be drawn and is not heard anyway.
  if (klank.frequentie <= 0 || 2 * klank.frequentie >= samplesPerSeconde_) return 0;
  if (monster < klank.begin || monster >= klank.stilte) return 0;
  const std::int64_t sinds = monster - klank.begin;
  // The first half of each period is high; whole numbers keep the phase exact over any length.
  const bool hoog = 2 * (sinds * klank.frequentie % samplesPerSeconde_) < samplesPerSeconde_;
  const std::int64_t rand = std::min({sinds + 1, klank.stilte - monster, zacht_ + 1});
  const auto niveau = static_cast<std::int16_t>(kSterkte * rand / (zacht_ + 1));
  return hoog ? niveau : static_cast<std::int16_t>(-niveau);
}

void Synthesizer::Vul(std::span<std::int16_t> samples) {
  for (std::int16_t& sample : samples) {
    while (!rij_.empty() && rij_.front().einde <= volgende_) rij_.pop_front();
    sample = rij_.empty() ? std::int16_t{0} : Waarde(rij_.front(), volgende_);
    ++volgende_;
  }
}

}  // namespace console
