#pragma once

// Clears the screen in light grey on black and draws the five-row frame that names the twelve
// provinces, at the head of every screen but the play screen. Leaves colour 7 on 0.
void ProvincieKader();
