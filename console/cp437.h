// Code page 437: the PC's 256 glyphs and their Unicode equivalents.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace console {

// The Unicode code point that shows CP437 code `code` (0x00 shows as a blank, 0x01 as ☺).
char32_t Unicode(std::uint8_t code);

// The CP437 code of a Unicode character, or nothing when CP437 has no glyph for it.
std::optional<std::uint8_t> NaarCp437(char32_t teken);

// Game text written in the source as it looks ("╔══╗", "░") turned into CP437 bytes.
// Fails loudly (std::invalid_argument) on a character CP437 lacks: that is a fault in the source.
std::string Cp437(std::string_view utf8);

// `keer` copies of a text one after the other: a rule of 80 "═" is Herhaal(Cp437("═"), 80).
std::string Herhaal(std::string_view tekst, int keer);

// CP437 bytes as UTF-8 text, each byte its glyph: for checks and messages.
std::string NaarUtf8(std::string_view cp437);

// Decodes one UTF-8 sequence from the front of `tekst`; gives the code point and its length in
// bytes, or nothing when the front is not valid UTF-8.
struct Utf8Teken {
  char32_t code;
  std::size_t lengte;
};
std::optional<Utf8Teken> LeesUtf8(std::string_view tekst);

}  // namespace console
