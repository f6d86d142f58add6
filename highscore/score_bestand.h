// LANDWIJ.HS on disk: ten records of a 15-byte CP437 name filled with blanks and a 32-bit
// little-endian signed score. Every failure is handed to `FoutAfhandeling` and the caller goes on.
#pragma once

#include <cstdint>

// Error number of a file failure that is none of the disk errors the player is told about.
inline constexpr std::int16_t kBestandsToegangFout = 75;

// Opens LANDWIJ.HS in the current directory for reading and writing, creating it empty when
// missing (never through a link; a link is followed only when it is the player's own or its
// file's owner's), and takes the lock that other games wait for until it is closed. Gives the
// descriptor, or -1 after handing the failure to `FoutAfhandeling`: a lock that another game
// holds for more than a few seconds is `kBestandInGebruik`.
int ScoreBestandOpenen();

// Reads record `n` (1-10) into `HoogsteNaam`(n) and `HoogsteScore`(n); bytes past the end of the
// file read as zero. On failure the row keeps its values.
void RecordLezen(int bestand, int n);

// Writes the ten rows of the table as one block at offset 0 and makes it durable; bytes past the
// ten records stay as they are.
void RecordsSchrijven(int bestand);

// Closes the file, which lets go of its lock; a descriptor of -1 (an open that failed) is no
// error.
void ScoreBestandSluiten(int bestand);
