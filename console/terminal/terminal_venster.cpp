// The window's size: where the 80x25 screen stands in it, and the pause while it is too small.
#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/terminal/terminal.h"

namespace console {
namespace {

// The notice while the window is too small: how large it is and how large it must be.
std::vector<std::string> Melding(int breedte, int hoogte) {
  return {
      "Het venster is te klein (" + std::to_string(breedte) + " x " + std::to_string(hoogte) + ").",
      "Maak het minstens " + std::to_string(kKolommen) + " x " + std::to_string(kRijen) +
          " tekens groot;",
      "het spel wacht zolang."};
}

}  // namespace

void Terminal::Indelen() {
  klein_ = LINES < kRijen || COLS < kKolommen;
  rijBoven_ = std::max(0, (LINES - kRijen) / 2);
  kolomLinks_ = std::max(0, (COLS - kKolommen) / 2);
  allesTekenen_ = true;
}

void Terminal::NieuweGrootte() {
  winsize grootte{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &grootte) == 0 && grootte.ws_row > 0 && grootte.ws_col > 0) {
    // The size without a KEY_RESIZE for curses' own key reading, which the game does not use.
    resize_term(grootte.ws_row, grootte.ws_col);
  }
  clearok(curscr, TRUE);
  Indelen();
  // Drawn at the next frame: a storm of resizes costs one redraw a frame, not one each.
  uitgesteld_ = true;
}

void Terminal::Pauzeren() {
  const KlokStil stil(*this);
  // The notice is drawn once for each new size, at most once a frame by the system's clock (the
  // game's stands still): a storm of resizes costs one redraw a frame, not one each.
  Tijdstip volgende = 0;
  while (klein_) {
    if (allesTekenen_ && Klok() >= volgende) {
      Teken();
      volgende = Klok() + kBeeldAfstand;
    }
    // No key is taken meanwhile; they pass the decoder all the same, so that no half sequence
    // is left over for afterwards.
    switch (Slapen(allesTekenen_ ? volgende : kNooit, Klok())) {
      case Wekker::Invoer:
        LeesToetsen(Nu());
        break;
      case Wekker::Signaal:
        VerwerkSignalen();
        break;
      case Wekker::Tijd:
        break;
    }
    StopBijOphangen();
  }
}

void Terminal::TekenMelding() {
  erase();
  attrset(palet_ == Palet::Geen ? A_NORMAL : COLOR_PAIR(Paar(7, 0)));
  const std::vector<std::string> regels = Melding(COLS, LINES);
  const int boven = std::max(0, (LINES - static_cast<int>(regels.size())) / 2);
  for (std::size_t i = 0; i < regels.size(); ++i) {
    const int y = boven + static_cast<int>(i);
    const int lengte = static_cast<int>(regels[i].size());
    const int x = std::max(0, (COLS - lengte) / 2);
    if (y < LINES) mvaddnstr(y, x, regels[i].c_str(), COLS - x);
  }
  attrset(A_NORMAL);
  ZetCursor(false);
  Verversen();
}

}  // namespace console
