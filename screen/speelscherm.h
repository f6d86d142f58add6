#pragma once

#include <cstdint>

// Clears the screen and draws the whole play screen for `Speler`: title line, status panel with
// both scores, the level and the best score, the province list and the player panel.
// Leaves colour 7 on 0.
void SpeelScherm();

// Adds `punten` to the score of `Speler` and redraws both score fields in the panel colour.
void PuntenErbij(std::int16_t punten);

// The turn that now begins is not over: `BeurtVoorbij` = 0.
void BeurtBegin();
