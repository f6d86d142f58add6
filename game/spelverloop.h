#pragma once

#include <cstdint>

// The course of a game: a new game, the turns of the players, the outcome of a question and the
// levels.

// Resets the state of a game; `Speler` becomes 2 so that the first turn is player 1's.
void NieuwSpel();

// Passes the turn to the next player number, back to 1 after `AantalSpelers`.
void VolgendeSpeler();

// Passes the turn to the next player who still has chances (with one player, to player 1).
void BeurtDoorgeven();

// Adds `punten` to the score of `Speler` and shows both scores in the status panel.
void PuntenErbij(std::int16_t punten);

// The turn that now begins is not over: `BeurtVoorbij` = 0.
void BeurtBegin();

// The start of a turn: the announcement, then, unless Esc ended the game there, `BeurtBegin`
// and the play screen.
void BeurtAankondigen();

// The outcome of a question after its feedback: a time-out or a wrong answer ends the turn and
// costs a chance (the last one shows `SpelAfgelopen`); a right answer counts, and the tenth on
// a level raises it.
void VraagAfrekenen();

// Ten right answers on a level: the tune and "N I V E A U  n   V O L B R A C H T", then the
// next level and the turn to the next player. Esc before the level is raised leaves it as it is.
void NiveauVolbracht();
