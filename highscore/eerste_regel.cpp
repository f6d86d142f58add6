/*
 * Takes the first line of a small file with a single read and splits text into words, giving an
 * empty result where there is nothing.
 */
#include "highscore/eerste_regel.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cctype>

std::string EersteRegel(const char* pad) {
  const int bestand = open(pad, O_RDONLY | O_CLOEXEC);
  if (bestand < 0) return "";
  // The kernel's files that are read here are a line of at most a few hundred bytes.
  std::array<char, 1024> inhoud{};
  const ssize_t gelezen = read(bestand, inhoud.data(), inhoud.size());
  close(bestand);
  if (gelezen <= 0) return "";
  const std::string tekst(inhoud.data(), static_cast<std::size_t>(gelezen));
  // Without a newline `find` gives `npos`, and `substr` then takes the whole text.
  return tekst.substr(0, tekst.find('\n'));
}

std::vector<std::string> Woorden(const std::string& tekst) {
  std::vector<std::string> woorden;
  std::string woord;
  for (const char teken : tekst) {
    if (std::isspace(static_cast<unsigned char>(teken)) != 0) {
      if (!woord.empty()) woorden.push_back(std::move(woord));
      // A moved-from string has no specified content, so it is emptied before the next word.
      woord.clear();
    } else {
      woord += teken;
    }
  }
  if (!woord.empty()) woorden.push_back(std::move(woord));
  return woorden;
}
