// A record of LANDWIJ.HS: a name of 15 bytes, then a score of 4. The page keeps the file's layout
// itself (the game's is in highscore/score_bestand.h, and a unit test holds the two together):
// the page looks at the file before the game runs.
export const NAAM_LENGTE = 15;
export const RECORD = NAAM_LENGTE + 4;
export const RIJEN = 10;
export const MAAT = RIJEN * RECORD; // the ten records the game writes
