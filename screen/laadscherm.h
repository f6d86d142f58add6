#pragma once

// Shows the loading screen, loads the built-in place table (`PlaatsenTabelLaden`) and shows the
// screen once the table is complete.
void PlaatsenLaden();
