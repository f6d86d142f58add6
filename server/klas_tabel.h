// A class's table: read as its file holds it, a row removed by the teacher, and a pupil's game
// entered by playing it again; what changes the file runs in a child process (server/kind.h).
#pragma once

#include <string>

#include "console/opname.h"
#include "server/kind.h"
#include "server/naspelen.h"

// The 190 bytes of the class's table (zero bytes where the file is shorter or missing).
std::string KlasTabel(const std::string& klasMap);

// Removes row `rij` (1-10) from the table under its lock, the rows below moving up; false when
// the table could not be read or written.
bool RijVerwijderen(const std::string& klasMap, int rij);

// The game of `opname` with the seed `zaad` entered into the class's table (Inschrijven in a
// child); a child that ran out of time or broke is an Afwijking.
Naspeling KlasNaspelen(const std::string& klasMap, const console::Opname& opname, double zaad,
                       const KindGrenzen& grenzen);
