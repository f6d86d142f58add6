// A game's input as the device gave it, in a short text that a class's server can play again:
// every moment the clock gave, every return of a wait for input with its keys, and every change
// of the page's setting for the answer time. Times are microseconds since the game began, each
// written as its step from the one before, so a game of ten minutes fits in a few hundred KB.
//
//   LWI1 <k|m> <state in hex>        colour or monochrome display; what the game held at its start
//   t<step>                          "the time now" gave the clock `step` µs later
//   w<step>[:<key>[,<key>...]]       a wait for input returned at that moment, with these keys
//   s<digit>                         the page's setting changed to this value
//
// Items stand on one line each or apart by blanks. A key is its bytes in hex: one character
// ("61"), or NUL and a scan code ("0048").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/apparaat.h"
#include "console/tijd.h"

namespace console {

struct Gebeurtenis {
  enum class Soort : std::uint8_t { Tijd, Invoer, Instelling };
  Soort soort = Soort::Tijd;
  Tijdstip tijd = 0;                 // Tijd and Invoer: the clock then, in ns since the start
  std::vector<std::string> toetsen;  // Invoer: the keys that came
  int waarde = 0;                    // Instelling: its new value
};

struct Opname {
  Weergave weergave = Weergave::Kleur;
  std::string staat;  // bytes the game held at its start (its table), opaque to the console
  std::vector<Gebeurtenis> gebeurtenissen;
};

// What a recording may hold at most; beyond any of them it is refused as a whole.
struct OpnameGrenzen {
  std::size_t bytes = 2 << 20;            // the text
  std::size_t gebeurtenissen = 300'000;   // items
  std::size_t toetsenPerWacht = 64;       // keys returned by one wait
  std::size_t toetsen = 20'000;           // keys in all
  std::size_t staat = 256;                // bytes of the state
  Tijdstip duur = 4LL * 3600 * kSeconde;  // the last moment
  // Keys by each moment: a few typed ahead, then no faster than a hand types. A clock that holds
  // still while keys keep the game going (to think without the time running out) runs into it.
  std::size_t toetsenVooruit = 64;
  std::size_t toetsenPerSeconde = 30;
};

// The header of a recording whose game starts now.
std::string OpnameKop(Weergave weergave, std::string_view staat);
// One item after the others; `vorige` is the moment of the last Tijd or Invoer item written and
// becomes this one's.
void GebeurtenisSchrijven(std::string& tekst, const Gebeurtenis& gebeurtenis, Tijdstip& vorige);
// The whole recording as text.
std::string OpnameSchrijven(const Opname& opname);

struct GelezenOpname {
  bool goed = false;
  std::string fout;  // why not, in a few English words for the client
  Opname opname;
};

// Reads a recording; anything that breaks the grammar or a limit gives `goed` false and the
// reason, never more work than the text's length.
GelezenOpname OpnameLezen(std::string_view tekst, const OpnameGrenzen& grenzen = {});

}  // namespace console
