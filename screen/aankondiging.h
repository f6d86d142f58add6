#pragma once

// Announces whose turn begins and at which level, twinkling around it, until the space bar;
// Esc sets `Afgebroken` to 1.
void SpelerAankondiging();

// Tells `Speler` that his game is over, in a frame of light shades, for 3 seconds.
void SpelAfgelopen();
