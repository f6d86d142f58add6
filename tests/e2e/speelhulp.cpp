/*
 * Reads and steers the game through its tmux screen, by polling up to a deadline. A test waits
 * with WachtTot or DrukTot for the right screen, then passes the name from GevraagdePlaats to
 * JuisteLetter for the answer. Failure comes back as false, "" or 0.
 */
#include "speelhulp.h"

#include <map>
#include <thread>

#include "console/cp437.h"
#include "content/plaatsen.h"

namespace e2e {

std::string GevraagdePlaats(Tmux& tmux) {
  const std::string rij = tmux.Scherm().at(8);
  const std::string zijde = "║";
  // Offsets count bytes, and the border is several bytes long in UTF-8, hence zijde.size() rather
  // than 1.
  const std::size_t links = rij.find(zijde);
  const std::size_t rechts = rij.find(zijde, links + zijde.size());
  if (links == std::string::npos || rechts == std::string::npos) return "";
  std::string naam = rij.substr(links + zijde.size(), rechts - links - zijde.size());
  // On an all-blank field this erases everything; below, npos + 1 wraps to 0, which is harmless.
  naam.erase(0, naam.find_first_not_of(' '));
  naam.erase(naam.find_last_not_of(' ') + 1);
  return naam;
}

char JuisteLetter(const std::string& plaats) {
  static const std::map<std::string, char> letters = [] {
    std::map<std::string, char> uit;
    for (const Plaats& p : PlaatsenTabel) {
      // Province 1 gives 65, 'A'; keys are UTF-8 to match the screen's text.
      uit[console::NaarUtf8(p.naam)] = static_cast<char>(64 + p.provincie);
    }
    return uit;
  }();
  const auto gevonden = letters.find(plaats);
  return gevonden == letters.end() ? 0 : gevonden->second;
}

bool WachtTot(Tmux& tmux, const std::function<bool(const std::vector<std::string>&)>& klaar,
              std::chrono::milliseconds maximaal) {
  const auto einde = std::chrono::steady_clock::now() + maximaal;
  // With a zero `maximaal` the screen is never looked at.
  while (std::chrono::steady_clock::now() < einde) {
    if (klaar(tmux.Scherm())) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

bool OpRij(const std::vector<std::string>& scherm, int rij, const std::string& tekst) {
  // Rows count from 1; at() throws for a row outside the screen.
  return scherm.at(static_cast<std::size_t>(rij - 1)).find(tekst) != std::string::npos;
}

bool DrukTot(Tmux& tmux, std::string_view toets, const std::string& gevolg,
             std::chrono::milliseconds maximaal) {
  const auto einde = std::chrono::steady_clock::now() + maximaal;
  while (std::chrono::steady_clock::now() < einde) {
    // The key is sent again after each 1.5 s without `gevolg`, so a repeat must do no harm.
    tmux.Toetsen({toets});
    if (tmux.WachtOp(gevolg, std::chrono::milliseconds(1500))) return true;
  }
  return false;
}

}  // namespace e2e
