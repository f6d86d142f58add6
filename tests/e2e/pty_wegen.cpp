#include "pty_wegen.h"

#include <chrono>

namespace e2e {

using namespace std::chrono_literals;

bool DrukTot(Pty& pty, std::string_view toets, std::string_view gevolg) {
  for (int keer = 0; keer < 10; ++keer) {
    pty.Typ(toets);
    if (pty.WachtOp(gevolg, 1500ms)) return true;
  }
  return false;
}

bool NaarDeTitel(Pty& pty) {
  return pty.WachtOp("ZOR Software");
}
bool NaarDeInstructievraag(Pty& pty) {
  return NaarDeTitel(pty) && DrukTot(pty, " ", "Wilt U instrukties? (J/N)");
}
bool NaarEenFonkelscherm(Pty& pty) {
  return NaarDeInstructievraag(pty) && DrukTot(pty, "n", "Kies het aantal spelers") &&
         DrukTot(pty, "1", "Druk op de spatiebalk");
}
bool NaarEenVraag(Pty& pty) {
  // The answer letter is awaited once the cursor shows (cnorm of xterm).
  return NaarEenFonkelscherm(pty) && DrukTot(pty, " ", "Kies de provincie:") &&
         pty.WachtOpBytes("\x1b[?25h");
}
bool NaarDeNaamInvoer(Pty& pty) {
  if (!NaarEenVraag(pty)) return false;
  for (int keer = 0; keer < 240; ++keer) {
    if (pty.WachtOp("Voer uw naam in", 250ms)) return true;
    // A letter answers (seldom right), a blank goes on past an announcement.
    pty.Typ(keer % 2 == 0 ? "A" : " ");
  }
  return false;
}
bool NaarEenMelding(Pty& pty) {
  return pty.WachtOp("DRUK OP EEN WILLEKEURIGE TOETS");
}
}  // namespace e2e
