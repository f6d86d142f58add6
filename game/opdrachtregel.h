// The command line: what the player asked for, and the texts of --help and --version. Plain
// code; main() acts on the result.
#pragma once

#include <span>
#include <string>

enum class Opdracht {
  Spelen,  // play the game
  Hulp,    // --help: the usage on stdout, status 0
  Versie,  // --version: the version on stdout, status 0
  Fout,    // an argument we do not know: the usage on stderr, status 2
};

struct Opdrachtregel {
  Opdracht opdracht = Opdracht::Spelen;
  bool stil = false;     // --stil: no sound, the sound card is not opened
  std::string onbekend;  // the first argument we do not know (with Opdracht::Fout)
};

// Reads the arguments after the program's name. Any argument other than --help, --version and
// --stil makes it Fout; otherwise --help goes before --version, and either before playing.
Opdrachtregel LeesOpdrachtregel(std::span<const char* const> argumenten);

// The short Dutch usage text, with the keys and the high-score file; ends in a newline.
std::string Gebruik();

// "landwijzer" and the version number, one line.
std::string Versie();
