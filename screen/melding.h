#pragma once

#include <string>

// Writes `tekst` (at most 37 characters) centred on column 19 of row 18. Leaves colour 15 on 0.
void Melding(std::string tekst);

// Blanks columns 1-39 of row 18 again. Leaves colour 15 on 0.
void MeldingWissen();

// Shows the province of `JuisteLetter` as a 16-cell reverse-video bar in the list.
// Leaves colour 0 on 7.
void ToonJuisteProvincie();

// Returns the twelve list rows to normal and removes the answer arrow. Leaves colour 7 on 0.
void ProvincieLijstHerstel();
