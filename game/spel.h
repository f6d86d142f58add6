#pragma once

// The game loop: turn after turn, reseeding the random numbers at every pass, until both players
// are out of chances or Esc ended the game (`Afgebroken` = 1).
void SpelLus();

// One question of the turn: the clock, the question, the 2-second pause, the feedback and the
// outcome. Returns at once when Esc ends the game.
void EenVraag();
