#pragma once

// The whole run on the attached machine: start-up, the title loop with its games, and the end
// with the screen cleared in light grey on black.
void Programma();
