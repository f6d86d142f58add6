// The device of a replay: gives the game exactly what a recording says its device gave, in the
// same order, and refuses (throws Afwijking) where the game asks for something else, where the
// recording has run out, or where a wait returned without keys before its deadline, which no
// honest device does.
#pragma once

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/apparaat.h"
#include "console/opname.h"

namespace console {

class Afspeler final : public Apparaat {
 public:
  struct Afwijking : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  // `instelling` is called with each setting of the page when the replay reaches it.
  Afspeler(const Opname& opname, double zaad, std::function<void(int)> instelling)
      : opname_(opname), zaad_(zaad), instelling_(std::move(instelling)) {}

  Tijdstip Nu() override;
  std::vector<std::string> WachtOpInvoer(Tijdstip tot) override;
  void Toon(const Beeld&) override {}
  void Speel(const Klank&) override {}
  double SecondenSindsMiddernacht() override;
  Weergave Soort() override { return opname_.weergave; }

  // Whether every item has been played.
  bool Op() const { return volgende_ == opname_.gebeurtenissen.size(); }
  // The game's clock at the last item played.
  Tijdstip Tijd() const { return nu_; }

 private:
  // The next item, which must be of this kind; the settings before it are applied first.
  const Gebeurtenis& Volgende(Gebeurtenis::Soort soort);

  const Opname& opname_;
  double zaad_;
  std::function<void(int)> instelling_;
  std::size_t volgende_ = 0;
  Tijdstip nu_ = 0;
};

}  // namespace console
