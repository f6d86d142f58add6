#pragma once

// Clears the screen and draws the whole play screen for `Speler`: title line, status panel with
// both scores, the level and the best score, the province list and the player panel.
// Leaves colour 7 on 0.
void SpeelScherm();

// Redraws both score fields of the status panel in the panel colour.
void ScoresTekenen();
