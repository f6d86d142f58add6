// The headless machine for tests: a virtual clock that moves only when the program waits or polls,
// keys scripted at moments or produced by a callback that looks at the screen, and a record of
// the screens shown and the tones queued. Whole games run in milliseconds.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/apparaat.h"

namespace console {

class Headless : public Apparaat {
 public:
  // Thrown when the program waits beyond the moment set by StopNa, or waits for ever (kNooit)
  // with no scripted key left and no reaction that answers before that moment.
  struct Gestopt : std::runtime_error {
    Gestopt() : std::runtime_error("headless: the program waited past its stop moment") {}
  };

  // Answers a wait with keys chosen from what the screen shows; an empty result types nothing.
  using Reactie = std::function<std::vector<std::string>(const Beeld& scherm, Tijdstip nu)>;

  explicit Headless(Weergave soort = Weergave::Kleur) : soort_(soort) {}

  Tijdstip Nu() override { return nu_; }
  std::vector<std::string> WachtOpInvoer(Tijdstip tot) override;
  void Toon(const Beeld& beeld) override;
  void Speel(const Klank& klank) override { klanken_.push_back(klank); }
  double SecondenSindsMiddernacht() override;
  Weergave Soort() override { return soort_; }

  // Types `toets` at the moment `seconden` after the start of the clock.
  void ToetsOp(double seconden, std::string toets);
  // Types `toets` at the next moment the program looks for input.
  void Toets(std::string toets) { ToetsOp(0, std::move(toets)); }
  void Reageer(Reactie reactie) { reactie_ = std::move(reactie); }
  // A wait that would go past this moment (seconds from the start) throws Gestopt instead.
  void StopNa(double seconden) { stop_ = TicksNaarTijd(seconden * kTicksPerSeconde); }
  // Called with every screen shown, for checks that watch a whole run.
  void BijElkBeeld(std::function<void(const Beeld&)> kijker) { kijker_ = std::move(kijker); }
  void ZetKlok(double secondenSindsMiddernacht) { middernacht_ = secondenSindsMiddernacht; }

  // The screen as last shown, how many times one was shown, and every tone queued.
  const Beeld& Getoond() const { return getoond_; }
  int AantalGetoond() const { return aantalGetoond_; }
  const std::vector<Klank>& Klanken() const { return klanken_; }
  void KlankenWissen() { klanken_.clear(); }

 private:
  Weergave soort_;
  Tijdstip nu_ = 0;
  Tijdstip stop_ = TicksNaarTijd(3600 * kTicksPerSeconde);
  std::multimap<Tijdstip, std::string> script_;
  Reactie reactie_;
  std::function<void(const Beeld&)> kijker_;
  double middernacht_ = 12 * 3600;
  Beeld getoond_{};
  int aantalGetoond_ = 0;
  std::vector<Klank> klanken_;
};

}  // namespace console
