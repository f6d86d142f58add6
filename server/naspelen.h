// A pupil's game played once more, on this process's machine and in the current directory,
// whose LANDWIJ.HS it updates as the game itself does (the same code, the same lock): what the
// replay enters is what the table gets.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/opname.h"

struct Naspeling {
  enum class Uitslag {
    Gespeeld,    // to its end, the table written
    Afgebroken,  // Esc ended the game: nothing to enter
    Afwijking,   // the input does not play the game to its end
    TabelFout,   // the class's table could not be read or written
  };
  Uitslag uitslag = Uitslag::Afwijking;
  std::string reden;                    // for Afwijking and TabelFout
  int aantalSpelers = 0;                // of the game played
  std::array<std::int32_t, 3> score{};  // each player's points, entry 0 unused
  std::string tabel;                    // the 190 bytes of the table as written
};

// Plays `opname`'s game with the server's seed `zaad` (seconds since midnight) in the current
// directory. A game whose input breaks off after the table was written has written it: see
// Inschrijven.
Naspeling Naspelen(const console::Opname& opname, double zaad);

// The game played to its end in a directory of the moment first, and only then once more in the
// directory `klasMap`, whose table it enters (the replay plays alike, since nothing it asks
// depends on what the file held); the current directory changes meanwhile.
Naspeling Inschrijven(const console::Opname& opname, double zaad, const std::string& klasMap);
