#pragma once

// The Esc check between the steps of a game: reads one key without waiting; Esc sets
// `Afgebroken` to 1, any other key is thrown away. True when the game is to be left at once.
bool EscControle();
