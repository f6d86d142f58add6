/*
 * Runs the game's clock, keys, timer events and tones on top of a device. Waits and key polls
 * alternate between Gebeurtenispunt, which runs due timer events and shows a changed screen, and
 * HaalInvoer, which lets the device pass time and fills the key buffer. Tones go through a queue
 * of end moments and wait by the same route when it is full. Koppel must come first, since clock,
 * input and output go through the device pointer it sets. Work other than reading keys sets
 * bezig_, by which Poll tells a busy loop from an idle one.
 */
#include "console/console.h"

#include <algorithm>
#include <cmath>

#include "console/tekstgeheugen.h"
#include "console/toetsen.h"

namespace console {

void Console::Koppel(Apparaat& apparaat) {
  apparaat_ = &apparaat;
  scherm_ = Scherm{};
  start_ = apparaat.Nu();
  toetsen_.clear();
  legePolls_ = 0;
  stillePolls_ = 0;
  bezig_ = true;
  timerHandler_ = nullptr;
  timerPeriode_ = 0;
  timerAan_ = false;
  wachtrij_.clear();
  wachtrijEinde_ = start_;
  muziek_ = MuziekStand{};
  willekeurig_.seed();
}

void Console::TekstModus() {
  bezig_ = true;
  scherm_ = Scherm{};
  scherm_.Wissen();
}

std::uint8_t Console::LeesGeheugen(std::uint16_t segment, std::uint16_t offset) {
  const std::uint16_t eigen =
      WeergaveSoort() == Weergave::Monochroom ? kMonochroomSegment : kKleurSegment;
  if (segment != eigen || offset >= kRijen * kKolommen * 2) return 0xFF;
  const Cel& cel = scherm_.beeld().cellen[offset / 2];
  if (offset % 2 == 0) return cel.teken;
  // The attribute byte: bit 4 of the foreground moves to bit 7, the background starts at bit 4,
  // the low four foreground bits stay. Foreground 20 on background 1 gives 128 + 16 + 4 = 148.
  return static_cast<std::uint8_t>((cel.voorgrond & 16) << 3 | cel.achtergrond << 4 |
                                   (cel.voorgrond & 15));
}

// -- Event points --------------------------------------------------------------------------------

void Console::Gebeurtenispunt() {
  if (timerAan_ && timerPeriode_ > 0 && !inHandler_) {
    const Tijdstip nu = apparaat_->Nu();
    // Each missed event gets its own call, up to the moment read above; those that fall due during
    // the handlers wait for the next event point. The flag is tested again because a handler may
    // call TimerUit.
    while (timerAan_ && timerGewapend_ + timerVolgende_ * timerPeriode_ <= nu) {
      ++timerVolgende_;
      inHandler_ = true;
      timerHandler_();
      inHandler_ = false;
    }
  }
  if (scherm_.Gewijzigd()) {
    apparaat_->Toon(scherm_.beeld());
    scherm_.Getoond();
  }
}

void Console::HaalInvoer(Tijdstip tot) {
  if (timerAan_ && timerPeriode_ > 0) {
    tot = std::min(tot, timerGewapend_ + timerVolgende_ * timerPeriode_);
  }
  for (auto& toets : apparaat_->WachtOpInvoer(tot)) {
    // The PC's buffer holds 15 keys: a key that finds it full is lost.
    if (toetsen_.size() < kBufferPlaatsen) toetsen_.push_back(std::move(toets));
  }
}

void Console::WachtTot(Tijdstip moment, bool totEsc) {
  legePolls_ = 0;
  bezig_ = true;
  for (;;) {
    Gebeurtenispunt();
    // Tested after the event point, so even a wait of no length runs due events and shows the
    // screen.
    if (apparaat_->Nu() >= moment) return;
    if (totEsc && std::find(toetsen_.begin(), toetsen_.end(), kEsc) != toetsen_.end()) return;
    HaalInvoer(moment);
  }
}

bool Console::Poll() {
  stillePolls_ = bezig_ ? 0 : std::min(stillePolls_ + 1, kStilleLus);
  // Cleared before the event point, so a timer handler that draws makes the next poll start its
  // count again.
  bezig_ = false;
  Gebeurtenispunt();
  if (legePolls_ < 2) {
    HaalInvoer(apparaat_->Nu());
  } else {
    // A key loop is waiting. Once it has shown that its passes only read keys, nothing changes
    // until a key or a timer event comes, so it sleeps until then (HaalInvoer brings the timer's
    // event forward); a loop that does more keeps the pace of the ticks.
    HaalInvoer(stillePolls_ >= kStilleLus ? kNooit : apparaat_->Nu() + TicksNaarTijd(1));
    // Time may have passed above: a timer event that ended the sleep runs before the caller gets
    // its answer.
    Gebeurtenispunt();
  }
  legePolls_ = toetsen_.empty() ? std::min(legePolls_ + 1, 2) : 0;
  // A key read is something the program will act on.
  if (!toetsen_.empty()) bezig_ = true;
  return !toetsen_.empty();
}

// -- Keyboard ------------------------------------------------------------------------------------

std::string Console::LeesToets() {
  if (!Poll()) return "";
  std::string toets = std::move(toetsen_.front());
  toetsen_.pop_front();
  return toets;
}

bool Console::ToetsWacht() {
  return Poll();
}

void Console::BufferLegen() {
  while (!LeesToets().empty()) {
  }
}

// -- Time ----------------------------------------------------------------------------------------

namespace {

// A wait of `seconden` in whole clock ticks.
Tijdstip WachtDuur(double seconden) {
  const long ticks = std::max(0L, static_cast<long>(std::nearbyint(seconden * kTicksPerSeconde)));
  return TicksNaarTijd(static_cast<double>(ticks));
}

}  // namespace

void Console::Wacht(double seconden) {
  WachtTot(apparaat_->Nu() + WachtDuur(seconden));
}

void Console::WachtTenzijEsc(double seconden) {
  WachtTot(apparaat_->Nu() + WachtDuur(seconden), true);
}

void Console::TimerZetten(double periodeSeconden, std::function<void()> handler) {
  const double ticks = std::max(1.0, std::nearbyint(periodeSeconden * kTicksPerSeconde));
  timerHandler_ = std::move(handler);
  timerPeriode_ = TicksNaarTijd(ticks);
  // Due moments are reckoned from here as start + n * period, so an event handled late does not
  // shift the later ones.
  timerGewapend_ = apparaat_->Nu();
  timerVolgende_ = 1;
}

void Console::TimerAan() {
  // With a period of 0 the loop below would never end.
  if (timerPeriode_ == 0) return;
  // Events that fell due while the timer was off are gone.
  const Tijdstip nu = apparaat_->Nu();
  while (timerGewapend_ + timerVolgende_ * timerPeriode_ <= nu) ++timerVolgende_;
  timerAan_ = true;
}

void Console::TimerUit() {
  timerAan_ = false;
}

std::int64_t Console::Ticks() {
  bezig_ = true;
  return static_cast<std::int64_t>(
      std::floor(static_cast<double>(apparaat_->Nu() - start_) * kTicksPerSeconde / 1e9 + 1e-6));
}

// -- Sound ---------------------------------------------------------------------------------------

void Console::RuimWachtrijOp(Tijdstip nu) {
  while (!wachtrij_.empty() && wachtrij_.front() <= nu) wachtrij_.pop_front();
}

void Console::ZetInWachtrij(double frequentie, Tijdstip duur, Tijdstip klinkt) {
  bezig_ = true;
  RuimWachtrijOp(apparaat_->Nu());
  if (wachtrij_.size() >= kWachtrijPlaatsen) {
    // Lets the oldest tone end. Timer events run meanwhile and may queue tones themselves, so the
    // start of this tone is worked out only afterwards.
    WachtTot(wachtrij_.front());
    RuimWachtrijOp(apparaat_->Nu());
  }
  const Tijdstip begin = std::max(apparaat_->Nu(), wachtrijEinde_);
  wachtrijEinde_ = begin + duur;
  wachtrij_.push_back(wachtrijEinde_);
  apparaat_->Speel(Klank{frequentie, begin, duur, klinkt});
}

void Console::Geluid(int frequentie, double ticks) {
  const Tijdstip duur = TicksNaarTijd(std::max(0.0, ticks));
  ZetInWachtrij(frequentie < 37 ? 0 : frequentie, duur, frequentie < 37 ? 0 : duur);
}

void Console::Muziek(std::string_view tekst) {
  for (const Noot& noot : LeesMuziek(tekst, muziek_)) {
    ZetInWachtrij(noot.frequentie, noot.duur, noot.klinkt);
  }
  if (!muziek_.achtergrond) WachtTot(wachtrijEinde_);
}

// -- Random numbers ------------------------------------------------------------------------------

double Console::Willekeurig() {
  bezig_ = true;
  // The upper 24 of 32 bits, so the largest result is 1 - 2^-24 and 1 itself never comes.
  return static_cast<double>(willekeurig_() >> 8) / static_cast<double>(1U << 24);
}

void Console::Zaai(double zaad) {
  bezig_ = true;
  // The remainder keeps the value within 32 bits for the cast. The sign is lost: 1.5 and -1.5 both
  // seed with 98304.
  willekeurig_.seed(static_cast<std::uint32_t>(std::fmod(std::fabs(zaad) * 65536.0, 4294967296.0)));
}

}  // namespace console
