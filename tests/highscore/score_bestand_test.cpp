// LANDWIJ.HS byte for byte: fixtures built in a fresh directory, read at start-up and rewritten
// after a game.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "highscore/hoogste_scores.h"
#include "machine.h"
#include "speler.h"
#include "tijdelijke_map.h"

namespace {
// The bytes of each file this program synced, as they were when it asked: what a power cut
// right after the sync would leave on the disk.
std::vector<std::string> gesynct;
}  // namespace

// Stands in for the C library's fsync in the whole test program.
extern "C" int fsync(int fd) {
  std::string bytes;
  char blok[256];
  for (ssize_t deel; (deel = pread(fd, blok, sizeof blok, static_cast<off_t>(bytes.size()))) > 0;)
    bytes.append(blok, static_cast<std::size_t>(deel));
  gesynct.push_back(bytes);
  return static_cast<int>(syscall(SYS_fsync, fd));
}

namespace {

using console::kEnter;

const std::string kNul15(15, '\0');
const std::string kLeegRecord = Record(kNul15, 0);

std::string Naam15(const std::string& naam) {
  std::string veld = naam;
  veld.resize(15, ' ');
  return veld;
}

// Ten records with names "Rij 1" to "Rij 10" and scores 100, 90, ..., 10.
std::string TienRecords() {
  std::string bytes;
  for (int n = 1; n <= 10; ++n) bytes += Record(Naam15("Rij " + std::to_string(n)), 110 - 10 * n);
  return bytes;
}

// A game of one player that ends with `score`, names typed with `toetsen`.
void SpelEinde(Machine& m, std::int32_t score, const std::vector<std::string>& toetsen = {}) {
  Speler speler(m.apparaat);
  speler.naamToetsen.assign(toetsen.begin(), toetsen.end());
  Spel.AantalSpelers = 1;
  Spel.Score[1] = score;
  HoogsteScoresBijwerken();
  EXPECT_TRUE(speler.naamToetsen.empty());
  EXPECT_EQ(speler.meldingen, 0);
}

TEST(ScoreBestand, EenOntbrekendBestandWordtLeegAangemaaktEnLeestAlsTienLegeRijen) {
  TijdelijkeMap map;
  Machine m;
  HoogsteScoresLezen();
  ASSERT_TRUE(std::filesystem::is_regular_file("LANDWIJ.HS"));
  EXPECT_EQ(std::filesystem::file_size("LANDWIJ.HS"), 0u);
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(Spel.HoogsteNaam[n], kNul15);
    EXPECT_EQ(Spel.HoogsteScore[n], 0);
  }
  EXPECT_EQ(Spel.HighScoreFout, 0);

  // After the first game: the typed name filled with blanks, the untouched rows all zero.
  SpelEinde(m, 10, {"J", "\x81", "r", "g", "e", "n", kEnter});
  std::string verwacht = std::string("J\x81rgen         \x0a\x00\x00\x00", 19);
  for (int n = 2; n <= 10; ++n) verwacht += kLeegRecord;
  EXPECT_EQ(LeesBytes("LANDWIJ.HS"), verwacht);
}

TEST(ScoreBestand, VoorbeeldbestandenLezenZoalsHunBytesZeggen) {
  const std::string tien = TienRecords();
  const struct {
    const char* naam;
    std::string bytes;
    int rij;  // the row checked
    std::string naamVeld;
    std::int32_t score;
  } gevallen[] = {
      {"an empty file", "", 1, kNul15, 0},
      {"100 bytes: record 5 whole", tien.substr(0, 100), 5, Naam15("Rij 5"), 60},
      {"100 bytes: record 6 cut after 5 bytes", tien.substr(0, 100), 6,
       std::string("Rij 6") + std::string(10, '\0'), 0},
      {"100 bytes: record 7 past the end", tien.substr(0, 100), 7, kNul15, 0},
      {"250 bytes: record 10", tien + std::string(60, 'x'), 10, Naam15("Rij 10"), 10},
      {"a score with the top bit set",
       std::string("Min            \x85\xff\xff\xff", 19) + tien.substr(19), 1, Naam15("Min"),
       -123},
      {"NUL and control bytes in a name",
       Record(std::string("\x1b[2J\x07\r\n\x01\0\0\x1b]0;x\x07", 15), 5), 1,
       std::string("\x1b[2J\x07\r\n\x01\0\0\x1b]0;x\x07", 15), 5},
  };
  for (const auto& geval : gevallen) {
    SCOPED_TRACE(geval.naam);
    TijdelijkeMap map;
    SchrijfBytes("LANDWIJ.HS", geval.bytes);
    Machine m;
    HoogsteScoresLezen();
    EXPECT_EQ(Spel.HoogsteNaam[geval.rij], geval.naamVeld);
    EXPECT_EQ(Spel.HoogsteScore[geval.rij], geval.score);
    EXPECT_EQ(LeesBytes("LANDWIJ.HS"), geval.bytes);  // reading changes nothing
  }
}

TEST(ScoreBestand, SchrijvenHoudtDeRijenZoalsGelezenEnDeBytesNaDeRecords) {
  const std::string tien = TienRecords();
  const struct {
    const char* naam;
    std::string voor, na;  // the file before and after a game that scores nothing
  } gevallen[] = {
      {"100 bytes grow to 190", tien.substr(0, 100),
       tien.substr(0, 95) + Record(std::string("Rij 6") + std::string(10, '\0'), 0) + kLeegRecord +
           kLeegRecord + kLeegRecord + kLeegRecord},
      {"bytes past 190 stay", tien + "staart van de file\x01\xff",
       tien + "staart van de file\x01\xff"},
      {"NUL and control bytes in names go back as they came",
       Record(std::string("\x1b[2J\x07\r\n\x01\0\0\x1b]0;x\x07", 15), 5) + tien.substr(19),
       Record(std::string("\x1b[2J\x07\r\n\x01\0\0\x1b]0;x\x07", 15), 5) + tien.substr(19)},
  };
  for (const auto& geval : gevallen) {
    SCOPED_TRACE(geval.naam);
    TijdelijkeMap map;
    SchrijfBytes("LANDWIJ.HS", geval.voor);
    Machine m;
    HoogsteScoresLezen();
    gesynct.clear();
    SpelEinde(m, 0);
    EXPECT_EQ(LeesBytes("LANDWIJ.HS"), geval.na);
    EXPECT_EQ(gesynct, std::vector<std::string>{geval.na}) << "the table is synced once written";
  }
}

TEST(ScoreBestand, NamenUitHetBestandBereikenAlleenDeSchermcellen) {
  TijdelijkeMap map;
  const std::string naam("\x1b[2J\x07\r\n\x01\0\0\x1b]0;x\x07", 15);
  SchrijfBytes("LANDWIJ.HS", Record(naam, 5));
  Machine m;
  HoogsteScoresLezen();
  SpelEinde(m, 0);
  // Each byte is one cell, drawn as its glyph: no byte moved the output or cleared anything.
  EXPECT_EQ(Pc.beeld().Tekst(12, 30, 44), naam);
  EXPECT_EQ(Machine::Rij(12, 25, 27), " 1.");
  EXPECT_EQ(Machine::Rij(12, 45, 56), "           5");
}

TEST(ScoreBestand, EenOpgeslagenPlaatshouderWachtOpEenNaamBijDeVolgendeTabel) {
  TijdelijkeMap map;
  const std::string tien = TienRecords();
  SchrijfBytes("LANDWIJ.HS", tien.substr(0, 19) + Record("ZORTIJDELIJK   ", 90) + tien.substr(38));
  Machine m;
  HoogsteScoresLezen();
  SpelEinde(m, 0, {"A", "n", "n", "a", kEnter});
  EXPECT_EQ(LeesBytes("LANDWIJ.HS"),
            tien.substr(0, 19) + Record(Naam15("Anna"), 90) + tien.substr(38));
}

TEST(ScoreBestand, WordtTerPlekkeHerschrevenMetBehoudVanZijnLinksEnRechten) {
  TijdelijkeMap map;
  SchrijfBytes("ECHT.HS", TienRecords());
  std::filesystem::permissions("ECHT.HS", std::filesystem::perms(0640));
  std::filesystem::create_hard_link("ECHT.HS", "KOPPELING.HS");
  std::filesystem::create_symlink("ECHT.HS", "LANDWIJ.HS");
  struct stat voor {};
  ASSERT_EQ(stat("ECHT.HS", &voor), 0);

  Machine m;
  HoogsteScoresLezen();
  SpelEinde(m, 95, {"Z", kEnter});

  EXPECT_TRUE(std::filesystem::is_symlink("LANDWIJ.HS"));
  struct stat na {};
  ASSERT_EQ(stat("ECHT.HS", &na), 0);
  EXPECT_EQ(na.st_ino, voor.st_ino);
  EXPECT_EQ(na.st_nlink, 2u);
  EXPECT_EQ(na.st_mode & 07777, 0640u);
  const std::string bytes = LeesBytes("KOPPELING.HS");
  EXPECT_EQ(bytes.substr(19, 19), Record(Naam15("Z"), 95));
  EXPECT_EQ(bytes.size(), 190u);
}

}  // namespace
