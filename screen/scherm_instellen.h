#pragma once

// Puts the console into the game's 80x25 text mode, empties the keyboard buffer, finds out whether
// the display is monochrome or colour (`SchermSegment`) and leaves a cleared screen, light grey on
// black, cursor hidden.
void SchermInstellen();
