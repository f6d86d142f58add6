// The ways through the real game on a pseudo-terminal of the test's own (e2e::Pty), by the texts
// its screens write. Each gives false when a screen did not come.
#pragma once

#include <string_view>

#include "pty_harnas.h"

namespace e2e {

// Presses `toets` until `gevolg` appears: a screen that empties the keyboard buffer first may
// throw away a key typed while it was being drawn.
bool DrukTot(Pty& pty, std::string_view toets, std::string_view gevolg);

bool NaarDeTitel(Pty& pty);
bool NaarDeInstructievraag(Pty& pty);
// The announcement of the player, whose frame sparkles.
bool NaarEenFonkelscherm(Pty& pty);
// A question, once the answer letter is awaited.
bool NaarEenVraag(Pty& pty);
// Wrong answers until the game is over and the table asks the name (any score must enter it).
bool NaarDeNaamInvoer(Pty& pty);
// An alert that waits for a key (one that the game shows by itself, such as the table's file in
// use).
bool NaarEenMelding(Pty& pty);

}  // namespace e2e
