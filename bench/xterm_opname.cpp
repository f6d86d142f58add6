#include "xterm_opname.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "paneel.h"
#include "werkmap.h"

namespace bench {
namespace {

double Seconden(Tijd t) {
  return std::chrono::duration<double>(t.time_since_epoch()).count();
}

Tijd Gezien(const std::optional<Tijd>& moment, const char* wat) {
  if (!moment) throw std::runtime_error(std::string("xterm-opname: no ") + wat);
  return *moment;
}

// Writes the log as far as it goes now and just the bytes it names, so that the two agree while
// the program goes on writing: the raw file always has a read's bytes before the log its line.
void Bewaren(const std::filesystem::path& log, const std::filesystem::path& ruw,
             const std::filesystem::path& map) {
  FILE* uit = std::fopen((map / "opname.log").c_str(), "w");
  if (uit == nullptr) throw std::runtime_error("xterm-opname: cannot write " + map.string());
  std::uint64_t samen = 0;
  Lees(log, [&](Tijd t, std::uint64_t bytes, std::uint64_t schaduwen) {
    std::fprintf(uit, "%.6f %llu %llu\n", Seconden(t), static_cast<unsigned long long>(bytes),
                 static_cast<unsigned long long>(schaduwen));
    samen += bytes;
  });
  const bool geschreven = std::fclose(uit) == 0;
  std::ifstream in(ruw, std::ios::binary);
  std::vector<char> bytes(samen);
  in.read(bytes.data(), static_cast<std::streamsize>(samen));
  std::ofstream kopie(map / "bytes", std::ios::binary);
  kopie.write(bytes.data(), static_cast<std::streamsize>(samen)).flush();
  if (!geschreven || in.gcount() != static_cast<std::streamsize>(samen) || !kopie) {
    throw std::runtime_error("xterm-opname: the recording and its log disagree");
  }
}

}  // namespace

int XtermOpname(const std::string& binary, const std::filesystem::path& map) {
  std::filesystem::create_directories(map);
  Werkmap werk;
  const std::filesystem::path ruw = werk.Volgende();
  Paneel p(binary, {"--stil"}, werk.Volgende(), "xterm-256color", ruw);
  p.Starten();
  const Tijd titel = Gezien(p.WachtOpTekst("ZOR Software", 20s), "title");
  // The title as long as the bench measures it, and a little more.
  std::this_thread::sleep_for(14s);
  Gezien(p.DrukTot("Space", "Wilt U instrukties? (J/N)"), "instructions question");
  Gezien(p.DrukTot("n", "Kies het aantal spelers"), "player count");
  Gezien(p.DrukTot("1", "SPELER  1"), "announcement");
  const Tijd vraag = Gezien(p.DrukTot("Space", "Kies de provincie:"), "question");
  std::this_thread::sleep_for(2s);
  Bewaren(p.Log(), ruw, map);
  std::ofstream momenten(map / "momenten");
  char regels[96];
  std::snprintf(regels, sizeof regels, "titel %.6f\nvraag %.6f\n", Seconden(titel),
                Seconden(vraag));
  if (!(momenten << regels).flush()) throw std::runtime_error("xterm-opname: no momenten");
  return 0;
}

}  // namespace bench
