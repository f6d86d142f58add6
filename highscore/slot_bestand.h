// The lock where the file system has none of its own (a network mount without flock or record
// locks): a directory beside the table, `<name>.lock`, that holds one file named after the game
// that holds the lock. A game takes it by making a directory of its own with its file in it and
// renaming that onto `<name>.lock`, which the system does only while no such directory exists or
// it is empty, in one step; a game that is gone is cleared by removing its file, by its own name.
#pragma once

#include <string>

enum class SlotBestandUitslag {
  Vast,        // the lock is ours
  Bezet,       // a live game holds it
  Onmogelijk,  // it cannot be made here (a directory the player may not write)
};

// One try, without waiting, for the table `naam` in the directory `map`; a lock whose maker is
// gone (ended, or on another machine and older than any game holds it) is cleared first.
SlotBestandUitslag SlotBestandNemen(int map, const std::string& naam);

// Lets go of the lock that SlotBestandNemen took, if any; never waits.
void SlotBestandLoslaten();
