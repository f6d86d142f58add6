/*
 * Times Esc over several fresh starts per phase and reduces each phase to one lowest-highest cell.
 * Every start waits for the title, catches a new redraw in the pane's output log, sleeps to the
 * phase and sends Esc. The table is printed after the last phase, so a missing title throws before
 * any of it appears.
 */
#include "esc_fase.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "paneel.h"
#include "proces.h"
#include "werkmap.h"

namespace bench {

int EscFase(const std::string& binary, const std::vector<std::string>& opties) {
  constexpr int kFasen[] = {5, 30, 55, 80, 105};  // ms after a redraw; a pass takes 109.9 ms
  constexpr int kStarts = 4;
  Werkmap werk;
  std::vector<std::string> rij;
  for (const int fase : kFasen) {
    std::vector<double> ms;
    for (int i = 0; i < kStarts; ++i) {
      Paneel p(binary, opties, werk.Volgende());
      p.Starten();
      if (!p.WachtOpTekst("[Esc] = Einde", 5s)) {
        std::string scherm;
        for (const auto& r : p.Scherm()) scherm += r + "\n";
        throw std::runtime_error("esc-fase: no title; the pane shows:\n" + scherm);
      }
      std::this_thread::sleep_for(500ms);
      // A redraw that has only just come: the pass's wait began right after it.
      const Tijd vorige = LaatsteUitvoer(p.Log());
      Tijd nieuw;
      // Ends only on a redraw newer than `vorige` and under 2 ms old; one noticed 3 ms late is
      // passed over for the next.
      do {
        std::this_thread::sleep_for(500us);
        nieuw = LaatsteUitvoer(p.Log());
      } while (nieuw <= vorige || std::chrono::steady_clock::now() - nieuw >= 2ms);
      // Counts from the redraw itself: noticed 1 ms late, phase 5 sleeps about 4 ms more.
      std::this_thread::sleep_until(nieuw + std::chrono::milliseconds(fase));
      const pid_t pid = p.Pid();
      const Tijd voor = p.Toetsen("Escape");
      while (Loopt(pid)) std::this_thread::sleep_for(100us);
      ms.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - voor)
              .count());
    }
    // `ms` holds kStarts values, so neither iterator is the end.
    const auto [laagste, hoogste] = std::minmax_element(ms.begin(), ms.end());
    char tekst[48];
    std::snprintf(tekst, sizeof tekst, "%.1f-%.1f", *laagste, *hoogste);
    rij.emplace_back(tekst);
  }
  std::printf("| Esc d ms after the pass's redraw |");
  for (const int fase : kFasen) std::printf(" %d |", fase);
  std::printf("\n|---|");
  for (std::size_t i = 0; i < std::size(kFasen); ++i) std::printf("---|");
  std::printf("\n| Esc to end, ms |");
  for (const auto& r : rij) std::printf(" %s |", r.c_str());
  std::printf("\n");
  return 0;
}

}  // namespace bench
