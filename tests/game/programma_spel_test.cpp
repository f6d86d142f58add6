/*
 * Runs the whole program from title to exit with scripted keys and checks that Esc leads back to
 * the title instead of ending it. A temporary working directory surrounds each run, and the
 * scripted player's trace shows which screens appeared.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console/toetsen.h"
#include "game/programma.h"
#include "machine.h"
#include "proefspeler.h"

namespace {

// The program reads and writes its high-score file in the current directory: give it one of
// its own for each test.
struct EigenMap {
  // Declared first, so the old directory is noted before the constructor changes it.
  std::filesystem::path vorige = std::filesystem::current_path();
  std::filesystem::path map = std::filesystem::temp_directory_path() /
                              ("landwijzer-spel-" + std::to_string(getpid()) + "-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  EigenMap() {
    std::filesystem::create_directories(map);
    std::filesystem::current_path(map);
  }
  ~EigenMap() {
    // Going back comes first, so the process is not left standing in a directory that has been
    // removed.
    std::filesystem::current_path(vorige);
    std::filesystem::remove_all(map);
  }
};

}  // namespace

// The last Esc in each menu list answers the second title screen and ends the program; the Esc
// before it is the one under test. In the third case that one comes from the moves: a right answer
// keeps the turn, so two questions follow one announcement.
TEST(Programma, EscVoorOfTijdensEenSpelLeidtTerugNaarDeTitelZonderSpelOfEinde) {
  const std::string esc = console::kEsc;
  struct {
    const char* naam;
    std::vector<std::string> menu;
    std::vector<Zet> zetten;
    std::vector<std::string> schermen;
    std::size_t aankondigingen, vragen;
  } gevallen[] = {
      {"Esc at the instructions question",
       {" ", esc, esc},
       {},
       {"titel", "instructies", "titel"},
       0,
       0},
      {"Esc at the player count",
       {" ", "n", esc, esc},
       {},
       {"titel", "instructies", "aantal", "titel"},
       0,
       0},
      {"Esc at a question",
       {" ", "n", "1", esc},
       {Zet::Goed, Zet::Esc},
       {"titel", "instructies", "aantal", "titel"},
       1,
       2},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    EigenMap map;
    Machine m;
    ProefSpeler speler;
    speler.menu = g.menu;
    speler.zetten = g.zetten;
    speler.Koppel(m.apparaat);
    Programma();
    EXPECT_EQ(Spel.Einde, 1);
    EXPECT_EQ(speler.menuSchermen, g.schermen);
    EXPECT_EQ(speler.aankondigingen.size(), g.aankondigingen);
    EXPECT_EQ(speler.vragen.size(), g.vragen);
    EXPECT_TRUE(speler.afgelopen.empty());
  }
}
