// What the scripted players read of a screen: a stretch of one row as UTF-8 text, and a text
// without the blanks around it.
#pragma once

#include <string>

#include "console/cp437.h"
#include "console/scherm.h"

inline std::string Tekst(const console::Beeld& scherm, int rij, int van, int tot) {
  return console::NaarUtf8(scherm.Tekst(rij, van, tot));
}

inline std::string Kaal(const std::string& tekst) {
  const auto begin = tekst.find_first_not_of(' ');
  if (begin == std::string::npos) return "";
  return tekst.substr(begin, tekst.find_last_not_of(' ') - begin + 1);
}
