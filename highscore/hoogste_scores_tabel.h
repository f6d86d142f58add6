// The high-score table screen: the ten rows in a frame of shaded blocks, the names asked for the
// rows just won, and the closing wait with the twinkling frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The name of a row that waits for its player's name; a name that begins with it waits too.
inline const std::string TijdelijkeNaam = "ZORTIJDELIJK";

// The rows that wait for a name, top first, as many as the table screen asks (at most two, one
// per player); entry 0 is unused, an entry of 0 is no row.
std::array<std::int16_t, 3> WachtendeRijen();

// Clears the screen, shows the table and asks a name for each waiting row, top row first, at
// most one per player; the names typed replace the placeholders in `HoogsteNaam`.
void HoogsteScoresTonen();

// "Druk op de spatiebalk" under the table shown; twinkles the frame until Space or Esc and
// answers every other key with the wrong-key tone.
void HoogsteScoresAfsluiten();
