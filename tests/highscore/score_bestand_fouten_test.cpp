// Faults made for real: the game must tell the player once about a disk error it can name, stay
// silent about others, and go on either way.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "highscore/hoogste_scores.h"
#include "machine.h"
#include "speler.h"
#include "tijdelijke_map.h"

namespace {

namespace fs = std::filesystem;
using console::kEnter;

// Start-up and two games of `punten` points, as an unprivileged user: what the player saw.
std::string TweeSpellen(std::int32_t punten) {
  return AlsGewoneGebruiker([punten] {
    Machine m;
    Speler speler(m.apparaat);
    speler.naamToetsen = {"A", kEnter, "B", kEnter};
    speler.afsluitToetsen = {" ", " "};
    HoogsteScoresLezen();
    const int foutNaLezen = Spel.HighScoreFout;
    Spel.AantalSpelers = 1;
    Spel.Score[1] = punten;
    HoogsteScoresBijwerken();
    HoogsteScoresBijwerken();
    return "fout na lezen " + std::to_string(foutNaLezen) + ", aan het eind " +
           std::to_string(Spel.HighScoreFout) + "; meldingen " + std::to_string(speler.meldingen) +
           ", namen " + std::to_string(speler.namen) + ", afsluitingen " +
           std::to_string(speler.afsluitingen) + "; rij 1 " + std::to_string(Spel.HoogsteScore[1]);
  });
}

TEST(ScoreBestandFouten, WordenEenmaalGemeldOfOvergeslagenEnHetSpelGaatDoor) {
  const std::string records = std::string(15, 'r') + std::string("\x64\0\0\0", 4);
  const struct {
    const char* naam;
    std::function<void(const fs::path&)> opzet;
    std::string gezien;
    std::function<void()> nadien;  // what is left on disk
    bool aangekoppeld = false;     // the case mounts the directory read-only, which needs root
    std::int32_t punten = 10;      // each game's score
  } gevallen[] = {
      // Writing refused: the table that can be read is shown, and the new row is told as not
      // kept at the end of the game, as for a full disk.
      {"a read-only file: the table shown, the new row told as not kept",
       [&](const fs::path&) {
         SchrijfBytes("LANDWIJ.HS", records);
         fs::permissions("LANDWIJ.HS", fs::perms(0444));
       },
       "fout na lezen 0, aan het eind 1; meldingen 1, namen 1, afsluitingen 1; rij 1 100",
       [&] { EXPECT_EQ(LeesBytes("LANDWIJ.HS"), records); }},
      // The second game's closing wait comes with no name asked in between: the same question
      // on the screen to the player, counted once.
      {"a read-only file and games without a new row: nothing to tell",
       [&](const fs::path&) {
         SchrijfBytes("LANDWIJ.HS", records);
         fs::permissions("LANDWIJ.HS", fs::perms(0444));
       },
       "fout na lezen 0, aan het eind 0; meldingen 0, namen 0, afsluitingen 1; rij 1 100",
       [&] { EXPECT_EQ(LeesBytes("LANDWIJ.HS"), records); }, false, 0},
      {"a read-only mount: the table shown, the new row told as not kept",
       [&](const fs::path& map) {
         SchrijfBytes("LANDWIJ.HS", records);
         fs::permissions("LANDWIJ.HS", fs::perms(0666));
         ASSERT_EQ(mount(map.c_str(), map.c_str(), nullptr, MS_BIND, nullptr), 0);
         ASSERT_EQ(mount(nullptr, map.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr),
                   0);
         fs::current_path(map);  // into the mount, which lies over the directory
       },
       "fout na lezen 0, aan het eind 1; meldingen 1, namen 1, afsluitingen 1; rij 1 100",
       [&] { EXPECT_EQ(LeesBytes("LANDWIJ.HS"), records); }, true},
      {"a read-only directory: the file cannot be created",
       [](const fs::path& map) { fs::permissions(map, fs::perms(0555)); },
       "fout na lezen 1, aan het eind 1; meldingen 1, namen 0, afsluitingen 0; rij 1 0",
       [] { EXPECT_FALSE(fs::exists(fs::symlink_status("LANDWIJ.HS"))); }},
      {"a full disk: told when the table is written, the closing wait follows",
       [](const fs::path&) { fs::create_symlink("/dev/full", "LANDWIJ.HS"); },
       "fout na lezen 0, aan het eind 1; meldingen 1, namen 1, afsluitingen 1; rij 1 10",
       [] { EXPECT_EQ(fs::read_symlink("LANDWIJ.HS"), "/dev/full"); }},
      // Reading it is some other error, passed over; but the scores that cannot be written are
      // told, as a disk error that turns the table off.
      {"a directory in the file's place: told when the table cannot be written",
       [](const fs::path&) { fs::create_directory("LANDWIJ.HS"); },
       "fout na lezen 0, aan het eind 1; meldingen 1, namen 1, afsluitingen 0; rij 1 10",
       [] {
         EXPECT_TRUE(fs::is_directory("LANDWIJ.HS"));
         EXPECT_TRUE(fs::is_empty("LANDWIJ.HS"));
       }},
  };
  for (const auto& geval : gevallen) {
    SCOPED_TRACE(geval.naam);
    if (geval.aangekoppeld && geteuid() != 0) continue;
    TijdelijkeMap map;
    geval.opzet(map.pad());
    EXPECT_EQ(TweeSpellen(geval.punten), geval.gezien);
    geval.nadien();
    if (geval.aangekoppeld) umount2(map.pad().c_str(), MNT_DETACH);
  }
}

TEST(ScoreBestandFouten, EenTabelDieHetBestandNietBereiktWordtGemeld) {
  // LANDWIJ.HS read at start-up, then something else put in its place during the game: the
  // scores cannot reach the file, and the player is told with the disk-error alert, at once.
  const std::string records = std::string(15, 'r') + std::string("\x64\0\0\0", 4);
  const struct {
    const char* naam;
    std::function<void()> vervangen;
    std::string gezien;
  } gevallen[] = {
      {"a directory", [] { fs::create_directory("LANDWIJ.HS"); },
       "meldingen 1, namen 1, afsluitingen 0; fout 1"},
      {"a FIFO", [] { ASSERT_EQ(mkfifo("LANDWIJ.HS", 0666), 0); },
       "meldingen 1, namen 1, afsluitingen 1; fout 1"},
  };
  for (const auto& geval : gevallen) {
    SCOPED_TRACE(geval.naam);
    TijdelijkeMap map;
    SchrijfBytes("LANDWIJ.HS", records);
    Machine m;
    Speler speler(m.apparaat);
    speler.naamToetsen = {"A", kEnter};
    HoogsteScoresLezen();
    ASSERT_EQ(Spel.HighScoreFout, 0);
    fs::remove("LANDWIJ.HS");
    geval.vervangen();
    Spel.AantalSpelers = 1;
    Spel.Score[1] = 10;
    const auto begin = std::chrono::steady_clock::now();
    HoogsteScoresBijwerken();
    const auto duur = std::chrono::steady_clock::now() - begin;
    EXPECT_EQ("meldingen " + std::to_string(speler.meldingen) + ", namen " +
                  std::to_string(speler.namen) + ", afsluitingen " +
                  std::to_string(speler.afsluitingen) + "; fout " +
                  std::to_string(Spel.HighScoreFout),
              geval.gezien);
    // The game's own clock is the machine's; what counts here is that no call waited.
    EXPECT_LT(duur, std::chrono::seconds(1));
  }
}

}  // namespace
