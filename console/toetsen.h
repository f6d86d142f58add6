// Key codes as the keyboard buffer gives them: one character, or "\0" and a PC scan code.
#pragma once

#include <string>

namespace console {

inline const std::string kEnter = "\r";
inline const std::string kEsc = "\x1b";
inline const std::string kBackspace = "\b";
inline const std::string kTab = "\t";

// An extended key: NUL followed by its scan code.
inline std::string Uitgebreid(unsigned char scancode) {
  return std::string(1, '\0') + static_cast<char>(scancode);
}

inline const std::string kOmhoog = Uitgebreid(72);
inline const std::string kOmlaag = Uitgebreid(80);
inline const std::string kLinks = Uitgebreid(75);
inline const std::string kRechts = Uitgebreid(77);
inline const std::string kHome = Uitgebreid(71);
inline const std::string kEnd = Uitgebreid(79);
inline const std::string kPgUp = Uitgebreid(73);
inline const std::string kPgDn = Uitgebreid(81);
inline const std::string kIns = Uitgebreid(82);
inline const std::string kDel = Uitgebreid(83);
// F1-F10 are scan codes 59-68, F11 and F12 133 and 134.
inline std::string Functietoets(int n) {
  return Uitgebreid(static_cast<unsigned char>(n <= 10 ? 58 + n : 122 + n));
}
// The key in upper case: only the letters a to z change, as the PC's upper-casing did.
inline std::string Hoofdletters(std::string toets) {
  for (char& teken : toets) {
    if (teken >= 'a' && teken <= 'z') teken = static_cast<char>(teken - 'a' + 'A');
  }
  return toets;
}

// A key with no PC code (a character code page 437 lacks): it counts as a key, types nothing.
inline const std::string kOnbekend = Uitgebreid(0);

// One typed character as a key: Enter from CR or LF, Backspace from 8 or 127, Ctrl and a letter
// as its control code; in CP437 where it has the character, else kOnbekend.
std::string Getypt(char32_t code);

// Alt and the key that types ASCII `teken` as the PC's BIOS gives it: NUL and the scan code of
// Alt with that letter (with or without Shift), digit, "-" or "="; kOnbekend for any other, as
// the PC has no code for Alt with it.
std::string MetAlt(unsigned char teken);

}  // namespace console
