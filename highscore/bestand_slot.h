// The lock that a game holds on LANDWIJ.HS while it reads or writes the table, so that two games
// in one directory take turns instead of writing over each other's rows.
#pragma once

// Takes the lock on the open file `bestand`, waiting up to about three seconds while another
// game holds it: flock, or a POSIX record lock where the file system has no flock. Closing the
// file lets go, also when the program dies. False when another game held it all that time; a file
// system that can lock in neither way counts as locked, as nothing else can lock it either.
bool Vergrendelen(int bestand);

// Whether the file system gave the file that Vergrendelen last locked no lock of any kind.
bool ZonderSlot();
