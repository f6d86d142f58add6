// The random names of a class: its code (in the pupils' address and as its folder's name) and
// the teacher's key, in an alphabet that is safe in a URL and in a file name and that reads
// aloud without doubt (no 0/o or 1/l).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t kCodeTekens = 13;     // 65 bits
inline constexpr std::size_t kSleutelTekens = 26;  // 130 bits
inline constexpr std::size_t kTokenTekens = 26;    // 130 bits

// `tekens` random characters of the alphabet (5 bits each) from the system's random source;
// empty when it gave nothing.
std::string WillekeurigeCode(std::size_t tekens);

// Whether `tekst` is `tekens` characters of the alphabet and nothing else: the only way a code
// from a client reaches a path.
bool IsCode(std::string_view tekst, std::size_t tekens);

// Whether the two are equal, in a time that depends on their lengths only.
bool GelijkInConstanteTijd(std::string_view a, std::string_view b);

// A random seed for the game's clock seconds: 0 to 86400, in steps of 1/1024 s.
double WillekeurigZaad();
