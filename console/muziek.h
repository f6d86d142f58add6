// The music-string reader: turns a tune such as "T200 MB O3 L16 C N0 F" into notes for the tone
// queue. Plain code, no I/O.
#pragma once

#include <string_view>
#include <vector>

#include "console/tijd.h"

namespace console {

// What a music string may change and what stays for the next one.
struct MuziekStand {
  int tempo = 120;           // quarter notes a minute, 32-255
  int octaaf = 4;            // 0-6
  int lengte = 4;            // 1/n of a whole note, 1-64
  bool achtergrond = false;  // MB: the tune plays while the program goes on
};

// One note or rest: `frequentie` Hz (0 for a rest) for `duur`, sounding during `klinkt`.
struct Noot {
  double frequentie = 0;
  Tijdstip duur = 0;
  Tijdstip klinkt = 0;
  bool operator==(const Noot&) const = default;
};

// Reads `tekst` left to right (blanks skipped, letters in either case): T n tempo, MB and MF
// background and foreground, O n octave, > and < an octave up or down, L n length, A-G a note,
// N0 a rest. A command with a value out of range, and anything it does not know, is passed over.
std::vector<Noot> LeesMuziek(std::string_view tekst, MuziekStand& stand);

// The frequency of note `naam` (A-G) in octave `octaaf`: octave 3 holds C 528, D 594, E 660,
// F 704, G 792, A 880, B 990 Hz (just intonation on C), each octave up doubles it and each
// octave down halves it exactly (B in octave 0 is 123.75 Hz).
double NootFrequentie(char naam, int octaaf);

}  // namespace console
