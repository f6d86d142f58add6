// The machine in a web page: the game's screen drawn by the page, keys from its keydown events,
// the tones through Web Audio and the clock of the page, which goes on while the tab is hidden,
// as the PC's did. The page's scripts (web/) do the work; this device only hands the core's data
// over and waits, with Asyncify giving control back to the page while the game waits.
#pragma once

#include <string>
#include <vector>

#include "console/apparaat.h"
#include "console/scherm.h"

namespace console {

class WebApparaat final : public Apparaat {
 public:
  // The lock wait on LANDWIJ.HS hands control to the page, and the lock is the page's lock over
  // the browser's windows, while this device lives.
  WebApparaat();
  ~WebApparaat() override;
  WebApparaat(const WebApparaat&) = delete;
  WebApparaat& operator=(const WebApparaat&) = delete;

  // The page's clock in nanoseconds (performance.now), which goes on while the tab is hidden.
  Tijdstip Nu() override;
  // Gives the keys typed so far; with none, hands control to the page until a key comes or the
  // moment `tot` (while the tab is hidden the wait rests, and ends as it comes back once `tot` has
  // passed).
  std::vector<std::string> WachtOpInvoer(Tijdstip tot) override;
  // Hands the cells and the cursor to the page, which draws what changed at its next frame.
  void Toon(const Beeld& beeld) override;
  // Schedules the tone in the page's audio at its moment on this clock.
  void Speel(const Klank& klank) override;
  double SecondenSindsMiddernacht() override;
  // Monochrome when the page was opened with "?mono".
  Weergave Soort() override;

  // Tells the page that the program has ended (Esc on the title screen).
  void Einde();

 private:
  // The keys the page has collected since the last call.
  std::vector<std::string> HaalToetsen();
};

}  // namespace console
