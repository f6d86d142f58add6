#pragma once

#include <cstdint>

// Error numbers of the disk errors that the player is told about.
inline constexpr std::int16_t kBestandNietGevonden = 53;
inline constexpr std::int16_t kSchijfVol = 61;
inline constexpr std::int16_t kToegangGeweigerd = 70;
inline constexpr std::int16_t kSchijfNietGereed = 71;
inline constexpr std::int16_t kSchijfMediumFout = 72;
// The high-score file stays locked by another game: the number the game's error scheme gives a
// file that is already open.
inline constexpr std::int16_t kBestandInGebruik = 55;

// The program's one error trap: a failing operation hands over its error number and the program
// goes on with its next step. The first disk error of a run sets `HighScoreFout` and tells the
// player once, waiting for a key that it leaves in the buffer; anything else passes in silence.
void FoutAfhandeling(std::int16_t foutNummer);
