#pragma once

// Reads `HoogsteNaam` and `HoogsteScore` from LANDWIJ.HS (created empty when missing).
void HoogsteScoresLezen();

// After a game that ran to its end: enters the players' scores, shows the table and asks the
// names, writes LANDWIJ.HS and waits for Space or Esc.
void HoogsteScoresBijwerken();

// Sorts the ten rows, best first, with the game's own exchange sort.
void HoogsteScoresSorteren();
