#pragma once

// The game loop: turn after turn, reseeding the random numbers at every pass, until both players
// are out of chances or Esc ended the game (`Afgebroken` = 1); after an Esc on the screens before
// the game it leaves in its first pass, before any turn.
void SpelLus();

// One question of the turn: the clock, the question, the 2-second pause, the feedback and the
// outcome. Returns at once when Esc ends the game.
void EenVraag();
