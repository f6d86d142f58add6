// The lock where the file system has none of its own (a network mount without flock or record
// locks), or where its own may hold only on one machine (one that other machines share): a
// directory beside the table, `<name>.lock`, that holds one file named after the game that holds
// the lock. A game takes it by making a directory of its own with its file in it and renaming that
// onto `<name>.lock`, which the server does in one step, and only while no such directory exists
// or it is empty; a game that is gone is cleared by removing its file, by its own name, and then
// the lock while it stands empty.
#pragma once

#include <string>

enum class SlotBestandUitslag {
  Vast,        // the lock is ours
  Bezet,       // a live game holds it
  Onmogelijk,  // it cannot be made here (a directory the player may not write, or an empty lock
               // of another user that this one may not remove)
};

// One try, without waiting, for the table `naam` in the directory `map`; a lock whose maker is
// gone (ended, or on another machine and older than any game holds it) is cleared first.
SlotBestandUitslag SlotBestandNemen(int map, const std::string& naam);

// Lets go of the lock that SlotBestandNemen took, if any; never waits.
void SlotBestandLoslaten();
