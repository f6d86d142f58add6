#include "console/headless/headless.h"

namespace console {

std::vector<std::string> Headless::WachtOpInvoer(Tijdstip tot) {
  for (;;) {
    if (reactie_) {
      auto toetsen = reactie_(getoond_, nu_);
      if (!toetsen.empty()) return toetsen;
    }
    // A wait for ever lasts until the next scripted key; a player who reacts looks at the
    // screen again every tick meanwhile, as a key loop that polls would have let him.
    const Tijdstip grens = tot == kNooit && reactie_ ? nu_ + TicksNaarTijd(1) : tot;
    std::vector<std::string> toetsen;
    if (!script_.empty() && script_.begin()->first <= grens) {
      nu_ = std::max(nu_, script_.begin()->first);
      // Everything due by now arrives together, as keys typed ahead do.
      while (!script_.empty() && script_.begin()->first <= nu_) {
        toetsen.push_back(std::move(script_.begin()->second));
        script_.erase(script_.begin());
      }
      return toetsen;
    }
    if (grens > stop_) throw Gestopt{};
    nu_ = std::max(nu_, grens);
    if (grens == tot) return toetsen;
  }
}

void Headless::Toon(const Beeld& beeld) {
  getoond_ = beeld;
  ++aantalGetoond_;
  if (kijker_) kijker_(getoond_);
}

double Headless::SecondenSindsMiddernacht() {
  return middernacht_ + static_cast<double>(nu_) / 1e9;
}

void Headless::ToetsOp(double seconden, std::string toets) {
  script_.emplace(TicksNaarTijd(seconden * kTicksPerSeconde), std::move(toets));
}

}  // namespace console
