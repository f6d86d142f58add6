// Any music string, read as two tunes one after the other (split at the first newline), so that
// what the first leaves set carries into the second. The reader ends, keeps tempo, octave and
// length in range and gives notes no longer than a whole note at the slowest tempo; the machine
// queues exactly those notes back to back, and a tune without MB returns as its last note ends.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/muziek.h"
#include "eis.h"
#include "machine.h"

namespace {

using console::Noot;
using console::Tijdstip;

// A whole note at the slowest tempo (32 quarter notes a minute) lasts 240 / 32 seconds.
constexpr Tijdstip kLangsteNoot = 7'500'000'000;

void EisStand(const console::MuziekStand& stand) {
  Eis(stand.tempo >= 32 && stand.tempo <= 255, "tempo 32-255");
  Eis(stand.octaaf >= 0 && stand.octaaf <= 6, "octave 0-6");
  Eis(stand.lengte >= 1 && stand.lengte <= 64, "length 1-64");
}

void EisNoten(const std::vector<Noot>& noten, std::string_view tekst) {
  Eis(noten.size() <= tekst.size(), "at most one note a character");
  for (const Noot& noot : noten) {
    Eis(noot.duur > 0 && noot.duur <= kLangsteNoot, "a note lasts at most a slow whole note");
    if (noot.frequentie == 0) {
      Eis(noot.klinkt == 0, "a rest is silent");
    } else {
      Eis(noot.frequentie >= console::NootFrequentie('C', 0) &&
              noot.frequentie <= console::NootFrequentie('B', 6),
          "a note lies in octaves 0 to 6");
      Eis(noot.klinkt == noot.duur * 7 / 8, "a note sounds 7/8 of its length");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view invoer(reinterpret_cast<const char*>(data), size);
  const std::size_t knip = std::min(invoer.find('\n'), invoer.size());
  const std::string_view tunes[] = {invoer.substr(0, knip), invoer.substr(knip)};

  console::MuziekStand stand;
  std::vector<Noot> alle;
  bool achtergrond[2];
  for (int t = 0; t < 2; ++t) {
    const std::vector<Noot> noten = console::LeesMuziek(tunes[t], stand);
    EisStand(stand);
    EisNoten(noten, tunes[t]);
    alle.insert(alle.end(), noten.begin(), noten.end());
    achtergrond[t] = stand.achtergrond;
  }

  Machine m;
  m.apparaat.StopNa(static_cast<double>(alle.size() + 1) * 8);
  Tijdstip einde = 0;
  for (int t = 0; t < 2; ++t) {
    const std::size_t voor = m.apparaat.Klanken().size();
    Pc.Muziek(tunes[t]);
    const auto& klanken = m.apparaat.Klanken();
    for (std::size_t k = voor; k < klanken.size(); ++k) {
      Eis(klanken[k].begin == einde, "the notes follow one another without a gap");
      einde += klanken[k].duur;
    }
    if (achtergrond[t]) {
      Eis(m.apparaat.Nu() <= einde, "a tune with MB returns before its end");
    } else {
      Eis(m.apparaat.Nu() == einde, "a tune without MB returns at its end");
    }
  }
  const auto& klanken = m.apparaat.Klanken();
  Eis(klanken.size() == alle.size(), "the machine queues every note read");
  for (std::size_t k = 0; k < alle.size(); ++k) {
    Eis(klanken[k].frequentie == alle[k].frequentie && klanken[k].duur == alle[k].duur &&
            klanken[k].klinkt == alle[k].klinkt,
        "the machine plays the notes as read");
  }
  return 0;
}
