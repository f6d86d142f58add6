// The whole program on the headless machine, from the start-up through titles, games and tables,
// under fuzzed keys at fuzzed moments. Input: pairs of bytes, a pause in clock ticks and a key
// (0 is "the right answer to the question shown", 1-18 the space bar, Esc, Enter and the editing,
// cursor and function keys, 19 and up that character). The run stops half a minute of virtual
// time after the last key, at most twenty minutes in. Whatever the keys: every write stays inside
// 80x25, the game's state keeps to its rules at every screen, and LANDWIJ.HS is empty or holds ten
// valid records, best first.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "console/toetsen.h"
#include "eis.h"
#include "game/programma.h"
#include "highscore/tijdelijke_map.h"
#include "machine.h"
#include "werkmap.h"

namespace {

using console::Beeld;
using console::Tijdstip;

constexpr double kUiterlijk = 1200;  // seconds of virtual time at most
constexpr double kUitloop = 30;      // seconds after the last key

const std::vector<std::string>& VasteToetsen() {
  using namespace console;
  static const std::vector<std::string> toetsen = {
      " ",   kEsc, kEnter, kBackspace, kTab, kOmhoog, kOmlaag,   kLinks,          kRechts,
      kHome, kEnd, kPgUp,  kPgDn,      kIns, kDel,    kOnbekend, Functietoets(1), Functietoets(12)};
  return toetsen;
}

bool ToontVraag(const Beeld& scherm) {
  return scherm.cursorZichtbaar && scherm.Tekst(14, 9, 26) == "Kies de provincie:";
}

// The state of the game as its rules keep it, between any two steps.
void EisSpelToestand() {
  Eis(Pc.BuitenHetScherm() == 0, "every write stays inside 80x25");
  Eis(Spel.HighScoreFout == 0, "LANDWIJ.HS stays usable");
  Eis(Spel.AantalSpelers == 1 || Spel.AantalSpelers == 2, "one or two players");
  Eis(Spel.Speler == 1 || Spel.Speler == 2, "the turn is player 1's or 2's");
  for (int p = 1; p <= 2; ++p) {
    Eis(Spel.Kansen[p] >= 0 && Spel.Kansen[p] <= 3, "chances 0 to 3");
    Eis(Spel.Score[p] >= 0 && Spel.Score[p] % 10 == 0, "points come in tens");
    Eis(Spel.GoedOpNiveau[p] >= 0 && Spel.GoedOpNiveau[p] <= 10, "right answers on a level 0-10");
    Eis(Spel.Niveau[p] >= 0, "levels from 1 once a game started");
  }
  auto gevraagd = Spel.LaatstGevraagd;
  std::sort(gevraagd.begin() + 1, gevraagd.end());
  for (int i = 1; i <= kGeheugen; ++i) {
    const int plaats = gevraagd[i];
    Eis(plaats >= 0 && plaats <= kAantalPlaatsen, "the places asked are places of the table");
    Eis(plaats == 0 || i == 1 || plaats != gevraagd[i - 1], "no place twice in the last 20");
  }
}

// LANDWIJ.HS as the game leaves it: empty, or ten records (15-byte name, 32-bit score) of a fresh
// table or of names typed, best first, and points in tens.
void EisBestand() {
  std::error_code fout;
  if (!std::filesystem::exists("LANDWIJ.HS", fout)) return;
  const std::string bytes = LeesBytes("LANDWIJ.HS");
  if (bytes.empty()) return;
  Eis(bytes.size() >= 190, "LANDWIJ.HS is empty or holds ten records");
  std::int64_t vorige = INT64_MAX;
  for (std::size_t n = 0; n < 10; ++n) {
    const std::string naam = bytes.substr(n * 19, 15);
    std::uint32_t waarde = 0;
    for (std::size_t i = 4; i > 0; --i)
      waarde = waarde << 8 | static_cast<std::uint8_t>(bytes[n * 19 + 15 + i - 1]);
    const auto score = static_cast<std::int32_t>(waarde);
    Eis(score >= 0 && score % 10 == 0 && score <= vorige, "scores in tens, best first");
    vorige = score;
    if (naam == std::string(15, '\0')) {
      Eis(score == 0, "a row never named has no score");
    } else {
      for (const char teken : naam)
        Eis(static_cast<std::uint8_t>(teken) >= 32, "a name is typed characters and blanks");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const InWerkmap werkmap;
  std::error_code fout;
  std::filesystem::remove("LANDWIJ.HS", fout);
  Machine m;

  const auto& vast = VasteToetsen();
  std::deque<Tijdstip> goedAntwoorden;
  double seconden = 0;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    seconden += data[i] / console::kTicksPerSeconde;
    if (seconden > kUiterlijk) break;
    const std::uint8_t k = data[i + 1];
    if (k == 0) {
      goedAntwoorden.push_back(console::TicksNaarTijd(seconden * console::kTicksPerSeconde));
    } else {
      m.apparaat.ToetsOp(seconden,
                         k <= vast.size() ? vast[k - 1] : std::string(1, static_cast<char>(k)));
    }
  }
  m.apparaat.StopNa(std::min(seconden + kUitloop, kUiterlijk));
  m.apparaat.Reageer([&](const Beeld& scherm, Tijdstip nu) -> std::vector<std::string> {
    if (goedAntwoorden.empty() || goedAntwoorden.front() > nu || !ToontVraag(scherm)) return {};
    goedAntwoorden.pop_front();
    return {Spel.JuisteLetter};
  });
  m.apparaat.BijElkBeeld([](const Beeld& scherm) {
    EisSpelToestand();
    if (scherm.Tekst(25, 30, 50) == "Druk op de spatiebalk") EisBestand();
  });

  try {
    Programma();
    for (const auto& cel : Pc.beeld().cellen)
      Eis(cel == console::Cel{' ', 7, 0}, "the program ends on a light grey screen, cleared");
  } catch (const console::Headless::Gestopt&) {
    // The keys are played out and the half minute after them is over.
  }
  EisSpelToestand();
  EisBestand();
  return 0;
}
