// A device in front of another that records what it gives the game during one game, for a
// class's server to play the game again: the clock as the game saw it (microseconds since the
// game began), each wait's keys, the page's settings. While it records, the seconds since
// midnight come from the server's seed and the game's clock, so the random numbers that the
// game draws from them are the server's.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/apparaat.h"
#include "console/opname.h"

namespace console {

class Opnemer final : public Apparaat {
 public:
  explicit Opnemer(Apparaat& binnen) : binnen_(binnen) {}

  // Starts a recording: the game's clock counts from now, `zaad` (seconds, 0 to 86400) is the
  // server's. Attach the console afresh right after, as the replay does.
  void Begin(double zaad, std::string_view staat);
  // A setting of the page that the game reads changed to `waarde` (0-9).
  void Instelling(int waarde);
  // Ends the recording and gives it; from now on the device only passes everything on.
  std::string Einde();
  bool Neemt() const { return neemt_; }

  Tijdstip Nu() override;
  std::vector<std::string> WachtOpInvoer(Tijdstip tot) override;
  void Toon(const Beeld& beeld) override { binnen_.Toon(beeld); }
  void Speel(const Klank& klank) override;
  double SecondenSindsMiddernacht() override;
  Weergave Soort() override { return binnen_.Soort(); }

 private:
  // The inner clock as the game's: since the start, in whole microseconds.
  Tijdstip Eigen(Tijdstip binnen) const;
  void Schrijf(const Gebeurtenis& gebeurtenis);

  Apparaat& binnen_;
  bool neemt_ = false;
  Tijdstip begin_ = 0;    // the inner clock's moment that is the game's 0
  Tijdstip laatste_ = 0;  // the game's last moment given
  double zaad_ = 0;
  std::string tekst_;
  Tijdstip geschreven_ = 0;  // the moment of the last item written
};

}  // namespace console
