// Any bytes from a terminal, in pieces at any moments: every key the decoder gives is one
// character or NUL and a scan code, no key comes without a byte for it, nothing stays held once
// the Esc delay has passed, and how the bytes of one moment are cut into reads changes nothing.
// The input is pieces of [milliseconds since the previous piece][length][bytes].
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal/toets_decoder.h"
#include "eis.h"

namespace {

using console::Tijdstip;
using console::ToetsDecoder;

struct Stuk {
  Tijdstip moment;
  std::string_view bytes;
};

std::vector<Stuk> Stukken(std::string_view invoer) {
  std::vector<Stuk> stukken;
  Tijdstip moment = 0;
  while (invoer.size() >= 2) {
    moment += static_cast<Tijdstip>(static_cast<unsigned char>(invoer[0])) * 1'000'000;
    const std::size_t lengte =
        std::min<std::size_t>(static_cast<unsigned char>(invoer[1]), invoer.size() - 2);
    stukken.push_back({moment, invoer.substr(2, lengte)});
    invoer.remove_prefix(2 + lengte);
  }
  return stukken;
}

void EisToetsen(const std::vector<std::string>& toetsen) {
  for (const std::string& toets : toetsen) {
    Eis(toets.size() == 1 || (toets.size() == 2 && toets[0] == '\0'),
        "a key is one character or NUL and a scan code");
    if (toets.size() == 1) Eis(toets[0] != '\0', "NUL never stands alone");
  }
}

// Every key of the pieces, each piece read at once or byte by byte.
std::vector<std::string> Decodeer(const std::vector<Stuk>& stukken, bool perByte) {
  ToetsDecoder decoder;
  std::vector<std::string> alle;
  std::size_t bytes = 0;
  Tijdstip laatste = 0;
  for (const Stuk& stuk : stukken) {
    const auto erbij = [&](std::vector<std::string> toetsen) {
      EisToetsen(toetsen);
      alle.insert(alle.end(), toetsen.begin(), toetsen.end());
    };
    erbij(decoder.Verstreken(stuk.moment));
    if (perByte) {
      for (std::size_t i = 0; i < stuk.bytes.size(); ++i) {
        erbij(decoder.Lees(stuk.bytes.substr(i, 1), stuk.moment));
      }
    } else {
      erbij(decoder.Lees(stuk.bytes, stuk.moment));
    }
    bytes += stuk.bytes.size();
    laatste = stuk.moment;
    Eis(alle.size() <= bytes, "no key without a byte of its own");
    const Tijdstip beslis = decoder.Beslismoment();
    Eis(beslis == console::kNooit || beslis == stuk.moment + ToetsDecoder::kEscWacht ||
            stuk.bytes.empty(),
        "what is held is decided one Esc delay after its last byte");
  }
  const auto rest = decoder.Verstreken(laatste + ToetsDecoder::kEscWacht);
  EisToetsen(rest);
  alle.insert(alle.end(), rest.begin(), rest.end());
  Eis(decoder.Beslismoment() == console::kNooit, "nothing is held after the Esc delay");
  return alle;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<Stuk> stukken =
      Stukken(std::string_view(reinterpret_cast<const char*>(data), size));
  Eis(Decodeer(stukken, false) == Decodeer(stukken, true),
      "reads cut differently at one moment give the same keys");
  return 0;
}
