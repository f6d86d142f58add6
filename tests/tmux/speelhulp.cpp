/*
 * Plays the game from outside by polling the tmux pane and sending keys according to what the rows
 * show. SpeelEenSpel is the main loop: on a question it reads the place with GevraagdePlaats, gets
 * its letter from JuisteLetter and sends a right or wrong answer; on other known screens it
 * presses the key that leads on. All waits are bounded by a steady-clock deadline.
 */
#include "speelhulp.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "console/cp437.h"
#include "content/plaatsen.h"

namespace e2e {

std::string GevraagdePlaats(Tmux& tmux) {
  return GevraagdePlaats(tmux.Scherm());
}

std::string GevraagdePlaats(const std::vector<std::string>& scherm) {
  const std::string& rij = scherm.at(8);
  const std::string zijde = "║";
  const std::size_t links = rij.find(zijde);
  // If the first side is missing, links + size wraps round to a small offset; this search then
  // finds nothing either, and the test below returns "".
  const std::size_t rechts = rij.find(zijde, links + zijde.size());
  if (links == std::string::npos || rechts == std::string::npos) return "";
  std::string naam = rij.substr(links + zijde.size(), rechts - links - zijde.size());
  // For a box of blanks the first search gives npos and empties the string; npos + 1 is then 0, so
  // the second erase does no harm.
  naam.erase(0, naam.find_first_not_of(' '));
  naam.erase(naam.find_last_not_of(' ') + 1);
  return naam;
}

char JuisteLetter(const std::string& plaats) {
  static const std::map<std::string, char> letters = [] {
    std::map<std::string, char> uit;
    // The table names are converted to UTF-8, the form in which the pane gives them; the map is
    // built once, at the first call.
    for (const Plaats& p : PlaatsenTabel) {
      // Province 1 becomes 'A' (65) and 12 becomes 'L'.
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
  while (std::chrono::steady_clock::now() < einde) {
    if (klaar(tmux.Scherm())) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

bool OpRij(const std::vector<std::string>& scherm, int rij, const std::string& tekst) {
  return scherm.at(static_cast<std::size_t>(rij - 1)).find(tekst) != std::string::npos;
}

bool DrukTot(Tmux& tmux, std::string_view toets, const std::string& gevolg,
             std::chrono::milliseconds maximaal) {
  const auto einde = std::chrono::steady_clock::now() + maximaal;
  while (std::chrono::steady_clock::now() < einde) {
    tmux.Toetsen({toets});
    // Each press gets up to 1.5 seconds to take effect, so the key may be sent several times and
    // the call may outlast maximaal by about that much.
    if (tmux.WachtOp(gevolg, std::chrono::milliseconds(1500))) return true;
  }
  return false;
}

Verloop SpeelEenSpel(Tmux& tmux, int goed) {
  Verloop verloop;
  const auto einde = std::chrono::steady_clock::now() + 120s;
  // Set in the past so that the first key goes out at once.
  auto vorigeToets = std::chrono::steady_clock::now() - 10s;
  bool antwoordGegeven = false;
  // A screen that empties the keyboard buffer may have thrown a key away: press it again after
  // a while if the screen is still there.
  const auto druk = [&](const std::string& toets) {
    if (std::chrono::steady_clock::now() - vorigeToets < 1500ms) return;
    tmux.Toetsen({toets});
    vorigeToets = std::chrono::steady_clock::now();
  };
  while (std::chrono::steady_clock::now() < einde) {
    const std::vector<std::string> scherm = tmux.Scherm();
    const bool cursor = tmux.CursorZichtbaar();
    if (OpRij(scherm, 25, "Druk op de spatiebalk")) return verloop;
    if (OpRij(scherm, 25, "Voer uw naam in") && cursor) return verloop;
    if (OpRij(scherm, 14, "Kies de provincie:") && cursor) {
      // One question stays on the screen for many polls; the flag prevents a second answer and is
      // cleared once a poll no longer sees the prompt with its cursor.
      if (!antwoordGegeven) {
        const std::string plaats = e2e::GevraagdePlaats(tmux);
        const char juist = e2e::JuisteLetter(plaats);
        EXPECT_NE(juist, 0) << "place \"" << plaats << "\"\n" << tmux.Tekst();
        if (juist == 0) return verloop;
        if (verloop.vragen == 0) verloop.hoogsteScoreRegel = scherm[3];
        // With goed 2, questions 0 and 1 get the right letter; from then on the answer is 'A', or
        // 'B' where 'A' would be right.
        const char antwoord = verloop.vragen < goed ? juist : (juist == 'A' ? 'B' : 'A');
        tmux.Toetsen({std::string(1, antwoord)});
        ++verloop.vragen;
        antwoordGegeven = true;
      }
    } else {
      antwoordGegeven = false;
      if (OpRij(scherm, 21, "ZOR Software")) druk("Space");
      if (OpRij(scherm, 16, "Wilt U instrukties? (J/N)")) druk("n");
      if (OpRij(scherm, 24, "Kies het aantal spelers")) druk("1");
      // The title screen has the same text on row 24, so "SPELER" on row 14 tells this screen
      // apart.
      if (OpRij(scherm, 24, "Druk op de spatiebalk") && OpRij(scherm, 14, "SPELER")) druk("Space");
    }
    std::this_thread::sleep_for(30ms);
  }
  ADD_FAILURE() << "the game did not reach the high-score table\n" << tmux.Tekst();
  return verloop;
}

}  // namespace e2e
