// LANDWIJ.HS of any bytes and any length. Reading it never fails and fills every row from its
// record (what lies past the end reads as zeros); writing the table back gives the same ten
// records and keeps every byte after them; the sort leaves the same rows, best first.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "eis.h"
#include "highscore/hoogste_scores.h"
#include "highscore/score_bestand.h"
#include "highscore/tijdelijke_map.h"
#include "machine.h"
#include "werkmap.h"

namespace {

constexpr std::size_t kRecord = 19, kNaam = 15, kRecords = 190;

std::int32_t ScoreUit(const std::string& bytes, std::size_t begin) {
  std::uint32_t waarde = 0;
  for (std::size_t i = 4; i > 0; --i)
    waarde = waarde << 8 | static_cast<std::uint8_t>(bytes[begin + i - 1]);
  return static_cast<std::int32_t>(waarde);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const InWerkmap werkmap;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  SchrijfBytes("LANDWIJ.HS", bytes);
  Machine m;

  HoogsteScoresLezen();
  Eis(Spel.HighScoreFout == 0, "reading an existing file is no disk error");
  Eis(m.apparaat.AantalGetoond() == 0, "reading shows nothing");
  std::string verwacht = bytes;
  if (verwacht.size() < kRecords) verwacht.resize(kRecords, '\0');
  std::array<std::pair<std::int32_t, std::string>, kHoogsteScoreRijen> rijen;
  for (int n = 1; n <= kHoogsteScoreRijen; ++n) {
    const std::size_t begin = static_cast<std::size_t>(n - 1) * kRecord;
    Eis(Spel.HoogsteNaam[n] == verwacht.substr(begin, kNaam), "a name is its whole 15-byte field");
    Eis(Spel.HoogsteScore[n] == ScoreUit(verwacht, begin + kNaam), "a score is its 4 bytes");
    rijen[n - 1] = {Spel.HoogsteScore[n], Spel.HoogsteNaam[n]};
  }

  const int bestand = ScoreBestandOpenen();
  RecordsSchrijven(bestand);
  ScoreBestandSluiten(bestand);
  Eis(Spel.HighScoreFout == 0, "writing the file back is no disk error");
  Eis(LeesBytes("LANDWIJ.HS") == verwacht, "the table written back is the file read, grown to 190");

  HoogsteScoresSorteren();
  for (int n = 2; n <= kHoogsteScoreRijen; ++n)
    Eis(Spel.HoogsteScore[n - 1] >= Spel.HoogsteScore[n], "sorted best first");
  std::array<std::pair<std::int32_t, std::string>, kHoogsteScoreRijen> gesorteerd;
  for (int n = 1; n <= kHoogsteScoreRijen; ++n)
    gesorteerd[n - 1] = {Spel.HoogsteScore[n], Spel.HoogsteNaam[n]};
  std::sort(rijen.begin(), rijen.end());
  std::sort(gesorteerd.begin(), gesorteerd.end());
  Eis(rijen == gesorteerd, "the sort keeps every row with its own name");
  return 0;
}
