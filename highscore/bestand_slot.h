// The lock that a game holds on LANDWIJ.HS while it reads or writes the table, so that two games
// in one directory take turns instead of writing over each other's rows.
#pragma once

#include <string>

// Takes the lock on the open file `bestand`, named `naam` in the directory `map`, waiting up to
// about three seconds while another game holds it: flock, or a POSIX record lock where the file
// system has no flock, or where it has neither a lock file beside the table. False when another
// game held it all that time. On a file system that other machines share the lock file is taken
// as well, since the kernel's locks may hold only on this machine. Where not even a lock file can
// be made it counts as locked, and ZonderSlot says so. A device's lock over the windows of one
// browser is taken with it.
bool Vergrendelen(int bestand, int map, const std::string& naam);

// Lets go of a lock file that Vergrendelen took (closing the file lets go of the other locks,
// also when the program dies), and of the device's lock, which first keeps what was written.
void Ontgrendelen();

// Whether the file that Vergrendelen last locked got no lock of any kind.
bool ZonderSlot();
