// cp437_tekens FILE: writes the Unicode code points of code page 437's 256 glyphs, as the game
// draws them, into FILE, one a line as fonttools' pyftsubset reads them (--unicodes-file). The
// web build runs it under node to cut the page's font down to those glyphs.
#include <cstdint>
#include <cstdio>
#include <fstream>

#include "console/cp437.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: cp437_tekens FILE\n", stderr);
    return 2;
  }
  std::ofstream uit(argv[1]);
  for (int code = 0; code < 256; ++code) {
    char regel[16];
    std::snprintf(regel, sizeof regel, "U+%04X\n",
                  static_cast<unsigned>(console::Unicode(static_cast<std::uint8_t>(code))));
    uit << regel;
  }
  uit.close();
  if (!uit) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
