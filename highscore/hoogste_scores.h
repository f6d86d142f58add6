#pragma once

// Reads `HoogsteNaam` and `HoogsteScore` from LANDWIJ.HS (created empty when missing).
void HoogsteScoresLezen();

// After a game that ran to its end: enters the players' scores, shows the table and asks the
// names, writes LANDWIJ.HS and waits for Space or Esc. The rows written are those on disk at that
// moment with this game's scores entered into them, so that another game's rows written
// meanwhile stay.
void HoogsteScoresBijwerken();

// Sorts the ten rows, best first, with the game's own exchange sort.
void HoogsteScoresSorteren();
