/*
 * A single cursor walks the recording; asking for the time or for keys consumes an item and moves
 * the clock behind the time of day.
 */
#include "console/afspeler.h"

#include <cmath>

namespace console {

const Gebeurtenis& Afspeler::Volgende(Gebeurtenis::Soort soort) {
  const auto& lijst = opname_.gebeurtenissen;
  while (volgende_ < lijst.size() && lijst[volgende_].soort == Gebeurtenis::Soort::Instelling) {
    if (instelling_) instelling_(lijst[volgende_].waarde);
    ++volgende_;
  }
  if (volgende_ == lijst.size()) throw Afwijking("the input ends before the game");
  if (lijst[volgende_].soort != soort) throw Afwijking("the input does not follow the game");
  return lijst[volgende_++];
}

Tijdstip Afspeler::Nu() {
  nu_ = Volgende(Gebeurtenis::Soort::Tijd).tijd;
  return nu_;
}

std::vector<std::string> Afspeler::WachtOpInvoer(Tijdstip tot) {
  const Gebeurtenis& g = Volgende(Gebeurtenis::Soort::Invoer);
  // With `tot` kNooit, a wait that brought no keys is refused whatever its time.
  if (g.toetsen.empty() && (tot == kNooit || g.tijd < tot)) {
    throw Afwijking("a wait ended before its moment");
  }
  nu_ = g.tijd;
  return g.toetsen;
}

double Afspeler::SecondenSindsMiddernacht() {
  // With zaad_ 86390 and nu_ at 15 s, the sum 86405 wraps past midnight to 5.
  return std::fmod(zaad_ + static_cast<double>(nu_) / 1e9, 86400.0);
}

}  // namespace console
