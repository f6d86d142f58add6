#pragma once

#include <string>

// Draws the question: its box with `naam` centred in it, the answer box with "Kies de provincie:".
// Leaves colour 7 on 0.
void VraagTonen(const std::string& naam);

// Shows the cursor in the answer field, where the letter is awaited, in colour 15 on 0.
void AntwoordVeldOpenen();

// Hides the cursor and echoes `antwoord` in the answer field, in colour 15 on 0.
void AntwoordTonen(const std::string& antwoord);

// Points the arrow at the list row of `letter` ("A" to "L"), in colour 15 on 0.
void PijlTonen(const std::string& letter);

// Blanks the echoed answer letter. Leaves colour 7 on 0.
void AntwoordWissen();

// Blanks the place's name inside the question box, in the colour in force.
void PlaatsWissen();
