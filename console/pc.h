// The machine the game runs on: the one console that every procedure draws, reads and sounds
// through. main() attaches it to the terminal, tests to a headless device.
#pragma once

#include "console/console.h"

extern console::Console Pc;
