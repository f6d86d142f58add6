#include "console/terminal/vervanging.h"

#include <array>
#include <string_view>

#include "console/cp437.h"

namespace console {
namespace {

// The ASCII stand-in of every code, 16 to a line: the control-range pictures, printable ASCII as
// itself, then letters without their accents, lines as + - | =, blocks as # and the like.
constexpr std::string_view kAscii =
    " oo****.#o#oo***"   // 00: ☺☻♥♦♣♠•◘○◙♂♀♪♫☼
    "><|!PS-|^v><L-^v"   // 10: ►◄↕‼¶§▬↨↑↓→←∟↔▲▼
    " !\"#$%&'()*+,-./"  // 20
    "0123456789:;<=>?"   // 30
    "@ABCDEFGHIJKLMNO"   // 40
    "PQRSTUVWXYZ[\\]^_"  // 50
    "`abcdefghijklmno"   // 60
    "pqrstuvwxyz{|}~^"   // 70: ... ⌂
    "CueaaaaceeeiiiAA"   // 80: ÇüéâäàåçêëèïîìÄÅ
    "EaAooouuyOUcLYPf"   // 90: ÉæÆôöòûùÿÖÜ¢£¥₧ƒ
    "aiounNao?--//!<>"   // A0: áíóúñÑªº¿⌐¬½¼¡«»
    ".:#|++++++|+++++"   // B0: ░▒▓│┤╡╢╖╕╣║╗╝╜╛┐
    "++++-++++++++=++"   // C0: └┴┬├─┼╞╟╚╔╩╦╠═╬╧
    "+++++++++++#_||\""  // D0: ╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀
    "aBGpSsutFOOd8fen"   // E0: αßΓπΣσµτΦΘΩδ∞φε∩
    "=+><||/~o..vn2# ";  // F0: ≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ and the no-break space
static_assert(kAscii.size() == 256);

// The glyphs that the line-drawing set draws, by its letter. Double and mixed lines take the
// single ones of the same shape, the shades all take the checkerboard, the half blocks the scan
// lines at the top and the bottom of the cell.
struct Lijnteken {
  const char* glyphs;  // as they look, in UTF-8
  char letter;
};
constexpr Lijnteken kLijntekens[] = {
    {"│║", 'x'},   {"─═", 'q'},   {"┌╔╒╓", 'l'}, {"┐╗╖╕", 'k'}, {"└╚╙╘", 'm'}, {"┘╝╜╛", 'j'},
    {"├╠╞╟", 't'}, {"┤╣╡╢", 'u'}, {"┬╦╤╥", 'w'}, {"┴╩╧╨", 'v'}, {"┼╬╫╪", 'n'}, {"░▒▓", 'a'},
    {"█", '0'},    {"▀", 'o'},    {"▄", 's'},    {"↑▲", '-'},   {"↓▼", '.'},   {"→►", '+'},
    {"←◄", ','},   {"♦", '`'},    {"•∙·", '~'},  {"°", 'f'},    {"±", 'g'},    {"≤", 'y'},
    {"≥", 'z'},    {"π", '{'},    {"£", '}'},
};

char AcsLetter(std::uint8_t code) {
  static const std::array<char, 256> letters = [] {
    std::array<char, 256> tabel{};
    for (const Lijnteken& teken : kLijntekens) {
      for (char glyph : Cp437(teken.glyphs)) tabel[static_cast<std::uint8_t>(glyph)] = teken.letter;
    }
    return tabel;
  }();
  return letters[code];
}

}  // namespace

Vervanging VervangingVan(std::uint8_t code) {
  return Vervanging{AcsLetter(code), kAscii[code], code == 0xDB};
}

}  // namespace console
