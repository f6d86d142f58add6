// The command line: what the player asked for, and the texts of --help and --version. Plain
// code; main() acts on the result.
#pragma once

#include <span>
#include <string>

enum class Opdracht {
  Spelen,  // play the game
  Hulp,    // -h, --help: the usage on stdout, status 0
  Versie,  // -V, --version: version, copyright and licence on stdout, status 0
  Fout,    // an option or argument we do not know: `melding` on stderr, status 2
};

struct Opdrachtregel {
  Opdracht opdracht = Opdracht::Spelen;
  bool stil = false;    // -s, --stil: no sound, the sound card is not opened
  int tijd = 1;         // -t N, --tijd=N: the answer time times N, 1 to 3
  std::string melding;  // with Opdracht::Fout: what was wrong, then the hint to --help
};

// Reads the arguments after the program's name the GNU way (getopt_long): short options may be
// clustered (-sh), a long one abbreviated (--st), and "--" ends the options. --tijd takes 1, 2
// or 3 (-t2, -t 2, --tijd=2, --tijd 2). Any option or argument other than these makes it Fout;
// otherwise help goes before the version, and either before playing.
Opdrachtregel LeesOpdrachtregel(std::span<const char* const> argumenten);

// The short Dutch usage text, with the keys, the high-score file and where to report faults;
// ends in a newline.
std::string Gebruik();

// The name and version, the copyright, the licence and the absence of warranty; ends in a
// newline.
std::string Versie();
