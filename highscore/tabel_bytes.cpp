/*
 * Both directions give the record routines of score_bestand a temporary file of their own, so the
 * layout is defined there alone and the score file and its lock are not involved.
 */
#include "highscore/tabel_bytes.h"

#include <unistd.h>

#include <cstdio>

#include "highscore/score_bestand.h"
#include "state/spel_toestand.h"

namespace {

constexpr std::size_t kTabelBytes = kHoogsteScoreRijen * (kNaamLengte + 4);

// A file of the moment, gone when closed.
struct Kladbestand {
  std::FILE* bestand = std::tmpfile();
  ~Kladbestand() {
    if (bestand != nullptr) std::fclose(bestand);
  }
  int Get() const { return bestand != nullptr ? fileno(bestand) : -1; }
};

}  // namespace

std::string TabelBytes() {
  Kladbestand klad;
  std::string bytes(kTabelBytes, '\0');
  if (klad.Get() < 0 || !RecordsSchrijven(klad.Get()) ||
      pread(klad.Get(), bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
    return {};
  }
  return bytes;
}

bool TabelUitBytes(std::string_view bytes) {
  Kladbestand klad;
  // Size comes first: RecordsLezen accepts a short file and would fill the missing rows from zero
  // bytes.
  return bytes.size() == kTabelBytes && klad.Get() >= 0 &&
         pwrite(klad.Get(), bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()) &&
         RecordsLezen(klad.Get());
}
