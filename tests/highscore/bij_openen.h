// A moment the tests can act at: just before the program opens a file with openat(2), as a
// player's other program could act then. `BijOpenen` is called with the call's directory, name
// and flags, then the open goes on as asked; empty, nothing happens.
#pragma once

#include <functional>

extern std::function<void(int map, const char* naam, int vlaggen)> BijOpenen;
