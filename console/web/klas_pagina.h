// What the page of a class ("?klas=") does around each game, as its scripts (web/klas.js) answer:
// the server's seed at a game's start, the game's recorded input at its end.
#pragma once

#include <string>

namespace console {

// Whether the page was opened for a class.
bool IsKlasPagina();

// The server's seed for the game that begins, once the page has its token (the page waits a few
// seconds at most); NaN without one: the game is then not the class's.
double KlasBegin();

// The game has ended: its recording to the class (nothing is entered for a game ended with Esc).
void KlasEinde(const std::string& opname, bool afgebroken);

}  // namespace console
