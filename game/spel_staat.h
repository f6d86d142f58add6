// What a game of a class starts from, as bytes that travel with its recording: the table in
// memory (the 190 bytes of LANDWIJ.HS) and the answer time's factor.
#pragma once

#include <string>
#include <string_view>

// The state of now.
std::string SpelStaat();

// Sets the state; false (nothing set) for bytes that are not such a state.
bool SpelStaatZetten(std::string_view staat);

// More time, from the page's switch: each answer's time times `maal` (1 to 3) from the next
// question on; any other value is the game's own time.
void TijdMaalZetten(int maal);
