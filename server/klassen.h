// The classes in the store's directory: one folder a class, named by its code, holding the
// class's LANDWIJ.HS, its name and teacher's key (file "klas"), and a file for each token given
// out and not yet used (folder "tokens"), so that a restart keeps every game that was begun.
#pragma once

#include <optional>
#include <string>

struct Klas {
  std::string code;
  std::string naam;     // UTF-8, as the teacher gave it
  std::string sleutel;  // the teacher's key
};

// A class name that can be kept and shown: 1 to 60 bytes of UTF-8 without control characters.
bool IsKlasNaam(const std::string& naam);

// Makes a new class in `map` (made when missing); nothing when it could not, with the reason.
std::optional<Klas> KlasMaken(const std::string& map, const std::string& naam, std::string& reden);

// The class of `code` in `map`, when the code is one and the class is there.
std::optional<Klas> KlasLezen(const std::string& map, const std::string& code);

// The folder of a class whose code has been checked.
std::string KlasMap(const std::string& map, const std::string& code);

// Whether `map` holds any class.
bool HeeftKlassen(const std::string& map);

struct Token {
  std::string token;
  double zaad = 0;
};

// Gives out a token for one game with the server's seed; nothing when the class has too many
// tokens out or the store cannot write.
std::optional<Token> TokenUitgeven(const std::string& map, const std::string& code);

// Takes the token back, once: its seed the first time, nothing after or for a token never given
// (or older than a week).
std::optional<double> TokenInnemen(const std::string& map, const std::string& code,
                                   const std::string& token);

// Gives a token back that was taken for a game the server could not enter (its table failed).
void TokenTeruggeven(const std::string& map, const std::string& code, const Token& token);
