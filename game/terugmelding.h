#pragma once

// The feedback on an answer, one of three kinds, played after the question and its 2-second
// pause. Each makes its Esc checks and returns at once when one of them ends the game (`Afgebroken`
// = 1).

// The time ran out: "T I J D   I S   O M", the right province, falling tones, the 5-second wait.
void TijdIsOm();

// A wrong letter: the right province, falling tones, "F O U T", the 5-second wait, then the
// question is cleared away.
void FoutAntwoord();

// The right letter: the right province, rising tones, 10 points, "G O E D", the 5-second wait,
// then the question is cleared away.
void GoedAntwoord();
