// Playing the real game through tmux: the place asked read off the screen, its answer letter
// looked up in the built-in table, and waiting for a screen by what it shows.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "tmux.h"

namespace e2e {

// The place asked: the text between the two sides of the name box on row 9, without blanks;
// "" when the box holds none.
std::string GevraagdePlaats(const std::vector<std::string>& scherm);
std::string GevraagdePlaats(Tmux& tmux);

// The answer letter "A" to "L" of the place with this name, or 0 when no place is so named.
char JuisteLetter(const std::string& plaats);

// Polls the pane until `klaar` holds for its rows (index 0 is row 1); false after `maximaal`.
bool WachtTot(Tmux& tmux, const std::function<bool(const std::vector<std::string>&)>& klaar,
              std::chrono::milliseconds maximaal = std::chrono::seconds(20));

// Whether `tekst` stands on row `rij` (from 1) of `scherm`.
bool OpRij(const std::vector<std::string>& scherm, int rij, const std::string& tekst);

// Presses `toets` until `gevolg` appears: a screen that empties the keyboard buffer first may
// throw away a key pressed while it was being drawn. False when it never appears.
bool DrukTot(Tmux& tmux, std::string_view toets, const std::string& gevolg,
             std::chrono::milliseconds maximaal = std::chrono::seconds(20));

// How a game played by SpeelEenSpel went.
struct Verloop {
  int vragen = 0;
  std::string hoogsteScoreRegel;  // row 4 of the play screen at the first question
};

// Plays one game of one player from the title screen: the first `goed` questions answered right,
// every later one wrong. Returns when the high-score table asks a name or shows its closing wait.
Verloop SpeelEenSpel(Tmux& tmux, int goed);

}  // namespace e2e
