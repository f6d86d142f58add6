#include "content/provincies.h"

// As the game shows them, "Drenthe  " with its two trailing blanks; the number is the answer
// letter's code minus 64.
const std::array<std::string, kAantalProvincies + 1> kProvincieNamen = {
    "",               // unused
    "Groningen",      // 1 A
    "Friesland",      // 2 B
    "Drenthe  ",      // 3 C
    "Overijssel",     // 4 D
    "Gelderland",     // 5 E
    "Utrecht",        // 6 F
    "Noord-Holland",  // 7 G
    "Zuid-Holland",   // 8 H
    "Zeeland",        // 9 I
    "Noord-Brabant",  // 10 J
    "Limburg",        // 11 K
    "Flevoland",      // 12 L
};
