#pragma once

// Shows the loading screen and loads the built-in place table into `PlaatsNaam` and
// `PlaatsProvincie` (position 1 the largest place) and counts the level blocks into
// `NiveauAantal`.
void PlaatsenLaden();
