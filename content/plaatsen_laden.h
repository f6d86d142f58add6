#pragma once

// Loads the built-in place table into `PlaatsNaam` and `PlaatsProvincie` (position 1 the largest
// place) and counts the level blocks into `NiveauAantal`.
void PlaatsenTabelLaden();
