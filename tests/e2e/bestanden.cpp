/*
 * Reads whole files as raw bytes and builds a score table in memory.
 */
#include "bestanden.h"

#include <fstream>
#include <sstream>

namespace e2e {

std::string Inhoud(const std::filesystem::path& pad) {
  std::ifstream in(pad, std::ios::binary);
  std::ostringstream inhoud;
  inhoud << in.rdbuf();
  return inhoud.str();
}

std::string TeVerslaanTabel() {
  std::string bytes;
  for (int n = 1; n <= 10; ++n) {
    std::string naam = "Rij " + std::to_string(n);
    // Blanks fill the name to 15 bytes; with the 4 score bytes a row is 19.
    naam.resize(15, ' ');
    bytes += naam + std::string(4, '\xff');
  }
  return bytes;
}

}  // namespace e2e
