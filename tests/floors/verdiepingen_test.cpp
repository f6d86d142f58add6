// The floors of the house: every #include "..." of the game's sources goes down a floor or stays
// in its room (tests/floors/verdiepingen.txt lists the floors), the tests of a room know no room
// above it, only the devices reach the outside world, and the picture of the floors in
// docs/FLOORS.md and the layout table of README.md show the same rooms in the same order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kBron = LANDWIJZER_BRON;

struct Huis {
  std::vector<std::vector<std::string>> verdiepingen;  // top floor first
  std::map<std::string, int> verdieping;               // room -> its floor, 0 the top
  // The rooms above a room that may know it, for a room that not every room above may know.
  std::map<std::string, std::set<std::string>> alleenVoor;
};

std::string Lees(const fs::path& pad) {
  std::ifstream in(pad);
  std::ostringstream tekst;
  tekst << in.rdbuf();
  return tekst.str();
}

std::vector<std::string> Regels(const std::string& tekst) {
  std::vector<std::string> regels;
  std::istringstream in(tekst);
  for (std::string regel; std::getline(in, regel);) regels.push_back(regel);
  return regels;
}

std::vector<std::string> Woorden(std::string_view regel) {
  std::vector<std::string> woorden;
  std::istringstream in{std::string(regel)};
  for (std::string woord; in >> woord;) woorden.push_back(woord);
  return woorden;
}

Huis LeesHuis(const std::string& tekst) {
  Huis huis;
  for (std::string regel : Regels(tekst)) {
    regel = regel.substr(0, regel.find('#'));
    std::vector<std::string> kamers;
    for (std::string woord : Woorden(regel)) {
      const std::size_t haakje = woord.find('(');
      if (haakje != std::string::npos) {
        std::set<std::string>& kenners = huis.alleenVoor[woord.substr(0, haakje)];
        std::istringstream lijst(woord.substr(haakje + 1, woord.size() - haakje - 2));
        for (std::string kenner; std::getline(lijst, kenner, ',');) kenners.insert(kenner);
        woord.resize(haakje);
      }
      huis.verdieping[woord] = static_cast<int>(huis.verdiepingen.size());
      kamers.push_back(woord);
    }
    if (!kamers.empty()) huis.verdiepingen.push_back(kamers);
  }
  return huis;
}

const Huis& HetHuis() {
  static const Huis huis = LeesHuis(Lees(kBron / "tests/floors/verdiepingen.txt"));
  return huis;
}

bool IsKamer(const Huis& huis, const std::string& kamer) {
  return huis.verdieping.contains(kamer);
}

// Whether a file of room `van` may include a file of room `naar`.
bool MagInsluiten(const Huis& huis, const std::string& van, const std::string& naar) {
  if (van == naar) return true;
  if (huis.verdieping.at(naar) <= huis.verdieping.at(van)) return false;
  const auto beperkt = huis.alleenVoor.find(naar);
  return beperkt == huis.alleenVoor.end() || beperkt->second.contains(van);
}

std::string Kamer(const fs::path& relatief) {
  return relatief.parent_path().generic_string();
}

bool IsBron(const fs::path& pad) {
  return pad.extension() == ".cpp" || pad.extension() == ".h";
}

// The game's own sources, relative to the top: everything but the tests, the fuzz targets, the
// bench and the build directories.
std::vector<fs::path> ProductBronnen() {
  std::vector<fs::path> bronnen;
  for (auto it = fs::recursive_directory_iterator(kBron); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string naam = it->path().filename().string();
    if (it->is_directory() && it.depth() == 0 &&
        (naam.starts_with('.') || naam.starts_with("build") || naam == "tests" || naam == "fuzz" ||
         naam == "bench")) {
      it.disable_recursion_pending();
    } else if (it->is_regular_file() && IsBron(it->path())) {
      bronnen.push_back(fs::relative(it->path(), kBron));
    }
  }
  std::sort(bronnen.begin(), bronnen.end());
  return bronnen;
}

// The paths of the #include "..." lines of a file.
std::vector<std::string> Insluitingen(const fs::path& bestand) {
  std::vector<std::string> paden;
  for (const std::string& regel : Regels(Lees(bestand))) {
    const std::size_t begin = regel.find_first_not_of(" \t");
    if (begin == std::string::npos || regel.compare(begin, 10, "#include \"") != 0) continue;
    const std::size_t open = begin + 10;
    paden.push_back(regel.substr(open, regel.find('"', open) - open));
  }
  return paden;
}

TEST(Verdiepingen, DeLijstHeeftElkeKamerEenmaalEnBeperkteKamersKentAlleenWieErBovenMag) {
  const Huis& huis = HetHuis();
  std::size_t kamers = 0;
  for (const auto& verdieping : huis.verdiepingen) kamers += verdieping.size();
  EXPECT_EQ(kamers, huis.verdieping.size()) << "a room is on two floors";
  for (const auto& [kamer, kenners] : huis.alleenVoor) {
    for (const std::string& kenner : kenners) {
      ASSERT_TRUE(IsKamer(huis, kenner)) << kamer << " is known to " << kenner << ", no room";
      EXPECT_LT(huis.verdieping.at(kenner), huis.verdieping.at(kamer)) << kamer << " by " << kenner;
    }
  }
}

// The rules of the house on its own rooms: the answers are the design's, written out.
TEST(Verdiepingen, DeRegelLaatEenIncludeAlleenOmlaagGaanNaarEenKamerDieHijMagKennen) {
  struct Geval {
    const char* van;
    const char* naar;
    bool mag;
  };
  const Geval gevallen[] = {
      {"game", "game", true},
      {"game", "screen", true},
      {"game", "state", true},
      {"game", "console", true},
      {"screen", "game", false},            // up a floor
      {"state", "content", false},          // up a floor
      {"content", "screen", false},         // up a floor
      {"console", "state", false},          // the core knows no game
      {"game", "console/terminal", false},  // only the entries know a device
      {"highscore", "console/sound", false},
      {"app", "console/terminal", true},
      {"app", "console/web", true},
      {"app", "console/headless", false},            // never in the program
      {"console/terminal", "console/sound", false},  // one floor: they do not know each other
      {"console/terminal", "console", true},
      {"console/terminal", "state", false},
  };
  for (const Geval& geval : gevallen) {
    EXPECT_EQ(MagInsluiten(HetHuis(), geval.van, geval.naar), geval.mag)
        << geval.van << " -> " << geval.naar;
  }
}

TEST(Verdiepingen, ElkeBronVanHetSpelLigtInEenKamer) {
  for (const fs::path& bron : ProductBronnen()) {
    EXPECT_TRUE(IsKamer(HetHuis(), Kamer(bron))) << bron << ": its folder is not a room";
  }
}

TEST(Verdiepingen, ElkeIncludeVanHetSpelGaatOmlaagOfBlijftInZijnKamer) {
  for (const fs::path& bron : ProductBronnen()) {
    const std::string van = Kamer(bron);
    if (!IsKamer(HetHuis(), van)) continue;  // reported by the test above
    for (const std::string& pad : Insluitingen(kBron / bron)) {
      const std::string naar = Kamer(pad);
      ASSERT_TRUE(fs::exists(kBron / pad)) << bron << " includes \"" << pad << "\": no such file";
      ASSERT_TRUE(IsKamer(HetHuis(), naar)) << bron << " includes \"" << pad << "\": no room";
      EXPECT_TRUE(MagInsluiten(HetHuis(), van, naar))
          << bron << " (" << van << ") includes \"" << pad << "\" (" << naar << ")";
    }
  }
}

// A test of a room lies in tests/ under its room's folder and knows its room, the rooms its room
// may know and the headless device it plays on; the helpers of the tests are free.
TEST(Verdiepingen, DeTestsVanEenKamerKennenGeenKamerErboven) {
  const fs::path tests = kBron / "tests";
  int getoetst = 0;
  for (const auto& ingang : fs::recursive_directory_iterator(tests)) {
    if (!ingang.is_regular_file() || !IsBron(ingang.path())) continue;
    const fs::path test = fs::relative(ingang.path(), kBron);
    const std::string van = Kamer(fs::relative(ingang.path(), tests));
    if (!IsKamer(HetHuis(), van)) continue;
    ++getoetst;
    for (const std::string& pad : Insluitingen(ingang.path())) {
      // Found beside the test or among the tests' helpers before the game's own files.
      if (fs::exists(ingang.path().parent_path() / pad) || fs::exists(tests / pad)) continue;
      ASSERT_TRUE(fs::exists(kBron / pad)) << test << " includes \"" << pad << "\": no such file";
      const std::string naar = Kamer(pad);
      EXPECT_TRUE(naar == "console/headless" || MagInsluiten(HetHuis(), van, naar))
          << test << " (a test of " << van << ") includes \"" << pad << "\"";
    }
  }
  EXPECT_GT(getoetst, 0) << "no test lies under a room's folder in tests/";
}

// Nothing but a device reaches the terminal, the sound card, the page or the system's clock; the
// core keeps one plain monotonic clock and pause beside them, for the waits outside the game (the
// lock on the score file), and every other room waits through it.
TEST(Verdiepingen, AlleenDeApparatenHalenDeBuitenwereldBinnen) {
  // The class server too: its network and its clock are its own.
  const std::set<std::string> apparaten = {"console/terminal", "console/sound", "console/web",
                                           "server"};
  const fs::path buitenWachten = "console/buiten_wachten.cpp";
  const std::string_view buitenwereld[] = {"<curses.h>", "<ncurses",    "<term.h>", "<termios.h>",
                                           "<alsa/",     "<emscripten", "<chrono>", "<thread>",
                                           "<time.h>",   "<ctime>"};
  for (const fs::path& bron : ProductBronnen()) {
    if (apparaten.contains(Kamer(bron)) || bron == buitenWachten) continue;
    for (const std::string& regel : Regels(Lees(kBron / bron))) {
      if (!regel.starts_with("#include <")) continue;
      for (std::string_view kop : buitenwereld) {
        EXPECT_FALSE(regel.compare(9, kop.size(), kop) == 0) << bron << ": " << regel;
      }
    }
  }
}

// The game and the console core that the page compiles read no stream of the C++ library: the
// iostreams would more than double the page's game for the few small files they read.
TEST(Verdiepingen, HetSpelLeestZonderIostreams) {
  const std::string_view stromen[] = {"<fstream>", "<sstream>", "<iostream>", "<istream>",
                                      "<ostream>"};
  for (const fs::path& bron : ProductBronnen()) {
    const std::string kamer = Kamer(bron);
    if (kamer == "app" || (kamer.starts_with("console/") && kamer != "console/web")) continue;
    for (const std::string& regel : Regels(Lees(kBron / bron))) {
      for (std::string_view kop : stromen) {
        EXPECT_FALSE(regel.starts_with("#include " + std::string(kop))) << bron << ": " << regel;
      }
    }
  }
}

// The floors as the picture in docs/FLOORS.md shows them: in its first block, the lines that begin
// with rooms ("game/", "│ console/sound/ console/web/ ..."), one line a floor, top first.
TEST(Verdiepingen, DePlaatInDocsToontDeVerdiepingenOpVolgorde) {
  std::vector<std::vector<std::string>> getekend;
  int blokken = 0;
  for (const std::string& regel : Regels(Lees(kBron / "docs/FLOORS.md"))) {
    if (regel.starts_with("```")) {
      ++blokken;
      continue;
    }
    if (blokken != 1) continue;
    std::vector<std::string> kamers;
    for (const std::string& woord : Woorden(regel)) {
      // Past the lines and arrows of the drawing (no letter or digit in them).
      const bool pijl = std::none_of(woord.begin(), woord.end(),
                                     [](unsigned char c) { return std::isalnum(c) != 0; });
      if (pijl && kamers.empty()) continue;
      if (!woord.ends_with('/') || !IsKamer(HetHuis(), woord.substr(0, woord.size() - 1))) break;
      kamers.push_back(woord.substr(0, woord.size() - 1));
    }
    if (!kamers.empty()) getekend.push_back(kamers);
  }
  std::ostringstream verwacht;
  for (const auto& verdieping : HetHuis().verdiepingen) {
    for (const std::string& kamer : verdieping) verwacht << kamer << "/ ";
    verwacht << "\n";
  }
  EXPECT_EQ(getekend, HetHuis().verdiepingen)
      << "the picture's lines must begin with these rooms, top floor first:\n"
      << verwacht.str();
}

// The game's rooms that every build takes, written once in CMakeLists.txt, are the rooms of the
// floors between the entries and the console, bottom floor first.
TEST(Verdiepingen, DeBouwNeemtDeKamersVanHetSpelOpVolgorde) {
  std::vector<std::string> genoemd;
  for (const std::string& regel : Regels(Lees(kBron / "CMakeLists.txt"))) {
    const std::string_view begin = "set(LANDWIJZER_SPELKAMERS ";
    if (!regel.starts_with(begin)) continue;
    genoemd = Woorden(regel.substr(begin.size(), regel.find(')') - begin.size()));
  }
  std::vector<std::string> verwacht;
  const auto& verdiepingen = HetHuis().verdiepingen;
  for (auto verdieping = verdiepingen.rbegin(); verdieping != verdiepingen.rend(); ++verdieping) {
    for (const std::string& kamer : *verdieping) {
      // A room that only an entry knows (the class server's) is no room of every build.
      if (!kamer.starts_with("console") && kamer != verdiepingen.front().front() &&
          !HetHuis().alleenVoor.contains(kamer)) {
        verwacht.push_back(kamer);
      }
    }
  }
  EXPECT_EQ(genoemd, verwacht) << "CMakeLists.txt's set(LANDWIJZER_SPELKAMERS ...)";
}

// README.md's layout table has a row for every room, the rooms' rows in the order of the floors,
// and names no folder that is not there.
TEST(Verdiepingen, DeIndelingVanDeReadmeHeeftElkeKamerInDeVolgordeVanDeVerdiepingen) {
  std::vector<std::string> rijen;
  for (const std::string& regel : Regels(Lees(kBron / "README.md"))) {
    if (!regel.starts_with("| `")) continue;
    const std::string map = regel.substr(3, regel.find('`', 3) - 3);
    EXPECT_TRUE(fs::is_directory(kBron / map)) << "README.md names " << map << ", no folder";
    if (map.ends_with('/') && IsKamer(HetHuis(), map.substr(0, map.size() - 1))) {
      rijen.push_back(map.substr(0, map.size() - 1));
    }
  }
  std::vector<std::string> kamers;
  for (const auto& [kamer, verdieping] : HetHuis().verdieping) kamers.push_back(kamer);
  std::vector<std::string> gevonden = rijen;
  std::sort(gevonden.begin(), gevonden.end());
  EXPECT_EQ(gevonden, kamers) << "one row for each room";
  EXPECT_TRUE(std::is_sorted(rijen.begin(), rijen.end(),
                             [](const std::string& a, const std::string& b) {
                               return HetHuis().verdieping.at(a) < HetHuis().verdieping.at(b);
                             }))
      << "the rooms' rows run from the top floor down";
}

}  // namespace
