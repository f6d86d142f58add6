#pragma once

#include <cstdint>
#include <string>

// One question for `Speler`: draws a place of his level block that is not among the last 20
// asked, shows its name and reads the answer. `JuisteLetter` always gets the right letter;
// `AntwoordGoed` gets 1 or 0 only when an answer letter was given (not after a time-out or Esc).
void StelVraag(std::int16_t& AntwoordGoed, std::string& JuisteLetter);

// Polls the keyboard until a letter A-L (either case, given upper-cased), Esc (`Afgebroken` = 1)
// or the time-out (`Tijd` below 0); any other key sounds the wrong-key tone. A letter is echoed.
void LeesAntwoord(std::string& Antwoord);
