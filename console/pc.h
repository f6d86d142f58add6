// The machine the game runs on: the one console that every procedure draws, reads and sounds
// through. Each main() attaches it to its device (the terminal, the page), tests to a headless one.
#pragma once

#include "console/console.h"

extern console::Console Pc;
