#pragma once

// Start-up after the screen is set: seeds the random numbers from the clock, clears
// `HighScoreFout`, fills `ProvincieNaam`, reads the high-score table and clears `Einde`.
void Initialiseren();
