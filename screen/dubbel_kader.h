#pragma once

// Draws a double-lined box `breedte` columns wide with its top-left corner at (boven, links) and
// `binnenRijen` blank rows inside, in the colour in force, cursor hidden.
void DubbelKader(int boven, int links, int breedte, int binnenRijen);
