#include "console/muziek.h"

#include <cctype>
#include <cmath>

namespace console {
namespace {

// Reads the digits at `pos`; gives -1 when there are none. Large numbers stop growing, so any
// text ends in bounded values.
int LeesGetal(std::string_view tekst, std::size_t& pos) {
  if (pos >= tekst.size() || !std::isdigit(static_cast<unsigned char>(tekst[pos]))) return -1;
  int waarde = 0;
  while (pos < tekst.size() && std::isdigit(static_cast<unsigned char>(tekst[pos]))) {
    if (waarde < 100000) waarde = waarde * 10 + (tekst[pos] - '0');
    ++pos;
  }
  return waarde;
}

void ZetBinnen(int& waarde, int nieuw, int laagste, int hoogste) {
  if (nieuw >= laagste && nieuw <= hoogste) waarde = nieuw;
}

Noot MaakNoot(double frequentie, const MuziekStand& stand, bool rust) {
  // A whole note lasts 240 / tempo seconds; a note sounds 7/8 of its length.
  const double seconden = 240.0 / stand.tempo / stand.lengte;
  const auto duur = static_cast<Tijdstip>(seconden * 1e9 + 0.5);
  return Noot{rust ? 0 : frequentie, duur, rust ? 0 : duur * 7 / 8};
}

}  // namespace

double NootFrequentie(char naam, int octaaf) {
  // Frequencies of octave 3 in Hz.
  constexpr double kOctaaf3[] = {880, 990, 528, 594, 660, 704, 792};  // A B C D E F G
  const double basis = kOctaaf3[std::toupper(static_cast<unsigned char>(naam)) - 'A'];
  // Powers of two: the halvings are exact in binary.
  return std::ldexp(basis, octaaf - 3);
}

std::vector<Noot> LeesMuziek(std::string_view tekst, MuziekStand& stand) {
  std::vector<Noot> noten;
  std::size_t pos = 0;
  while (pos < tekst.size()) {
    const char opdracht = static_cast<char>(std::toupper(static_cast<unsigned char>(tekst[pos++])));
    switch (opdracht) {
      case 'T':
        ZetBinnen(stand.tempo, LeesGetal(tekst, pos), 32, 255);
        break;
      case 'O':
        ZetBinnen(stand.octaaf, LeesGetal(tekst, pos), 0, 6);
        break;
      case 'L':
        ZetBinnen(stand.lengte, LeesGetal(tekst, pos), 1, 64);
        break;
      case '>':
        ZetBinnen(stand.octaaf, stand.octaaf + 1, 0, 6);
        break;
      case '<':
        ZetBinnen(stand.octaaf, stand.octaaf - 1, 0, 6);
        break;
      case 'M':
        if (pos < tekst.size()) {
          const char soort =
              static_cast<char>(std::toupper(static_cast<unsigned char>(tekst[pos])));
          if (soort == 'B' || soort == 'F') {
            stand.achtergrond = soort == 'B';
            ++pos;
          }
        }
        break;
      case 'N':
        if (LeesGetal(tekst, pos) == 0) noten.push_back(MaakNoot(0, stand, true));
        break;
      default:
        if (opdracht >= 'A' && opdracht <= 'G') {
          noten.push_back(MaakNoot(NootFrequentie(opdracht, stand.octaaf), stand, false));
        }
        break;
    }
  }
  return noten;
}

}  // namespace console
