// landwijzer-klas: a class's own top ten for the page, entered only by playing the game again.
//   landwijzer-klas nieuw --map DIR "Groep 7b"
//   landwijzer-klas serveer --map DIR --site SITE [--adres ADDRESS] [--poort PORT (0: any)]
//                           [--certificaat PEM --sleutel PEM]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "server/klassen.h"
#include "server/serveren.h"

namespace {

constexpr char kGebruik[] =
    "usage: landwijzer-klas nieuw --map DIR NAME\n"
    "       landwijzer-klas serveer --map DIR --site SITE [--adres ADDRESS] [--poort PORT]\n"
    "                               [--certificaat PEM --sleutel PEM]\n";

struct Regel {
  std::map<std::string, std::string> opties;  // "--map" -> its value
  std::vector<std::string> rest;
  bool goed = true;
};

// Options that take a value, and the other words; an option without its value, or one not among
// `bekend`, makes the line wrong.
Regel Lees(int argc, char** argv, const std::vector<std::string>& bekend) {
  Regel regel;
  for (int i = 2; i < argc; ++i) {
    const std::string woord = argv[i];
    if (!woord.starts_with("--")) {
      regel.rest.push_back(woord);
    } else if (i + 1 < argc && std::find(bekend.begin(), bekend.end(), woord) != bekend.end()) {
      regel.opties[woord] = argv[++i];
    } else {
      regel.goed = false;
    }
  }
  return regel;
}

int Fout(const char* reden) {
  std::fprintf(stderr, "landwijzer-klas: %s\n%s", reden, kGebruik);
  return 2;
}

int Nieuw(int argc, char** argv) {
  const Regel regel = Lees(argc, argv, {"--map"});
  if (!regel.goed || !regel.opties.contains("--map") || regel.rest.size() != 1) {
    return Fout("nieuw takes --map DIR and the class's name");
  }
  std::string reden;
  const auto klas = KlasMaken(regel.opties.at("--map"), regel.rest[0], reden);
  if (!klas) {
    std::fprintf(stderr, "landwijzer-klas: %s\n", reden.c_str());
    return 1;
  }
  std::printf("/?klas=%s\n/?klas=%s&leraar=%s\n", klas->code.c_str(), klas->code.c_str(),
              klas->sleutel.c_str());
  return 0;
}

// A port of 0 (any free one) to 65535; -1 when the text is none.
int Poort(const std::string& tekst) {
  char* einde = nullptr;
  const long poort = std::strtol(tekst.c_str(), &einde, 10);
  return !tekst.empty() && *einde == '\0' && poort >= 0 && poort <= 65535 ? static_cast<int>(poort)
                                                                          : -1;
}

int Serveer(int argc, char** argv) {
  const Regel regel =
      Lees(argc, argv, {"--map", "--site", "--adres", "--poort", "--certificaat", "--sleutel"});
  if (!regel.goed || !regel.rest.empty() || !regel.opties.contains("--map") ||
      !regel.opties.contains("--site")) {
    return Fout("serveer takes --map DIR and --site SITE");
  }
  ServerOpties opties;
  opties.map = regel.opties.at("--map");
  opties.site = regel.opties.at("--site");
  if (regel.opties.contains("--adres")) opties.adres = regel.opties.at("--adres");
  if (regel.opties.contains("--poort")) {
    opties.poort = Poort(regel.opties.at("--poort"));
    if (opties.poort < 0) return Fout("a port is a number from 0 (any free one) to 65535");
  }
  if (regel.opties.contains("--certificaat") != regel.opties.contains("--sleutel")) {
    return Fout("HTTPS takes both --certificaat and --sleutel");
  }
  if (regel.opties.contains("--certificaat")) {
    opties.certificaat = regel.opties.at("--certificaat");
    opties.sleutel = regel.opties.at("--sleutel");
  }
  return Serveren(opties);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string opdracht = argc > 1 ? argv[1] : "";
  if (opdracht == "nieuw") return Nieuw(argc, argv);
  if (opdracht == "serveer") return Serveer(argc, argv);
  return Fout("a command: nieuw or serveer");
}
