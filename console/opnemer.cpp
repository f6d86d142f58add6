/*
 * Passes calls on to the wrapped device, shifting its clock so that the moment of Begin is 0, and
 * meanwhile appends clock readings, wait results and settings to one text. Nu and WachtOpInvoer
 * store the moment they give in laatste_, from which the time of day is computed while recording.
 * Einde stops the writing but keeps begin_, so the game's clock runs on without a jump.
 */
#include "console/opnemer.h"

#include <cmath>

namespace console {
namespace {

constexpr Tijdstip kMicro = 1000;
constexpr double kDag = 86400;

}  // namespace

void Opnemer::Begin(double zaad, std::string_view staat) {
  begin_ = binnen_.Nu();
  laatste_ = 0;
  zaad_ = zaad;
  tekst_ = OpnameKop(binnen_.Soort(), staat);
  geschreven_ = 0;
  neemt_ = true;
}

void Opnemer::Instelling(int waarde) {
  if (!neemt_) return;
  Gebeurtenis g;
  g.soort = Gebeurtenis::Soort::Instelling;
  g.waarde = waarde;
  Schrijf(g);
}

std::string Opnemer::Einde() {
  neemt_ = false;
  return std::move(tekst_);
}

Tijdstip Opnemer::Eigen(Tijdstip binnen) const {
  // Dividing first drops the part below a microsecond: 1,234,567 ns becomes 1,234,000, which the
  // text can hold exactly.
  return (binnen - begin_) / kMicro * kMicro;
}

void Opnemer::Schrijf(const Gebeurtenis& gebeurtenis) {
  GebeurtenisSchrijven(tekst_, gebeurtenis, geschreven_);
}

Tijdstip Opnemer::Nu() {
  laatste_ = Eigen(binnen_.Nu());
  if (neemt_) Schrijf({Gebeurtenis::Soort::Tijd, laatste_, {}, 0});
  return laatste_;
}

std::vector<std::string> Opnemer::WachtOpInvoer(Tijdstip tot) {
  // Up to the next whole microsecond, so that a wait that returns without keys has reached `tot`
  // on the game's clock too.
  const Tijdstip binnenTot = tot == kNooit ? kNooit : begin_ + (tot + kMicro - 1) / kMicro * kMicro;
  // With `tot` 1500 ns this waits until 2000; at 1900 the game's clock would still read 1000.
  std::vector<std::string> toetsen = binnen_.WachtOpInvoer(binnenTot);
  laatste_ = Eigen(binnen_.Nu());
  if (neemt_) Schrijf({Gebeurtenis::Soort::Invoer, laatste_, toetsen, 0});
  return toetsen;
}

void Opnemer::Speel(const Klank& klank) {
  Klank binnen = klank;
  // The game counts from its own start, the inner device from `begin_`.
  binnen.begin += begin_;
  binnen_.Speel(binnen);
}

double Opnemer::SecondenSindsMiddernacht() {
  if (!neemt_) return binnen_.SecondenSindsMiddernacht();
  // Uses the last moment given instead of reading the clock, which would need an item of its own;
  // seed 86399 plus 2 s wraps to 1.
  return std::fmod(zaad_ + static_cast<double>(laatste_) / 1e9, kDag);
}

}  // namespace console
