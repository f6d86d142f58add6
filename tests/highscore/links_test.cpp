// LANDWIJ.HS as a symbolic link, made for real with owners of its own: the game follows a link
// only when it belongs to the user running the game, to root, to the owner of the directory it
// sits in, or to the owner of the file it leads to, and never creates a file through one; in a
// chain of links every link is held to that rule. A second name (a hard link) of another user's
// file counts as such a link only where the kernel lets anyone make one (both of its settings are
// stood in for). A refused link is the disk-error alert at start-up, after which the game plays
// without a table; nothing is even opened to write through it. A file swapped in under the name
// while the game looks at it is refused the same way.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "bij_openen.h"
#include "highscore/hoogste_scores.h"
#include "highscore/link_regel.h"
#include "machine.h"
#include "speler.h"
#include "tijdelijke_map.h"

namespace {

namespace fs = std::filesystem;
using console::kEnter;

// Users of the test's own making: no account needs to exist for a file to belong to them.
constexpr uid_t kRoot = 0;
constexpr uid_t kAnder = 4242;
constexpr uid_t kDerde = 4343;
constexpr uid_t kNiemand = 65534;  // the unprivileged user the game runs as in some cases

const std::string kRecords = Record(std::string(15, 'r'), 100);

std::string Naam15(const std::string& naam) {
  std::string veld = naam;
  veld.resize(15, ' ');
  return veld;
}

// Start-up and one game of 10 points with the name "A": what the player saw.
std::string EenSpel() {
  Machine m;
  Speler speler(m.apparaat);
  speler.naamToetsen = {"A", kEnter};
  HoogsteScoresLezen();
  const int foutNaLezen = Spel.HighScoreFout;
  Spel.AantalSpelers = 1;
  Spel.Score[1] = 10;
  HoogsteScoresBijwerken();
  return "fout na lezen " + std::to_string(foutNaLezen) + "; meldingen " +
         std::to_string(speler.meldingen) + ", namen " + std::to_string(speler.namen);
}

// A file with the given bytes and owner, open to everyone, so that only the link rule can keep
// the game out of it.
void Bestand(const fs::path& pad, uid_t eigenaar) {
  SchrijfBytes(pad, kRecords);
  fs::permissions(pad, fs::perms(0666));
  if (chown(pad.c_str(), eigenaar, eigenaar) != 0) throw std::runtime_error("chown failed");
}

void Link(const fs::path& doel, uid_t eigenaar, const fs::path& naam = "LANDWIJ.HS") {
  fs::create_symlink(doel, naam);
  if (lchown(naam.c_str(), eigenaar, eigenaar) != 0) throw std::runtime_error("lchown failed");
}

// Watches a file for being closed after it was opened to write, whatever was written.
class SchrijfWacht {
 public:
  explicit SchrijfWacht(const fs::path& pad) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0 || inotify_add_watch(fd_, pad.c_str(), IN_CLOSE_WRITE) < 0) {
      throw std::runtime_error("inotify failed");
    }
  }
  ~SchrijfWacht() { close(fd_); }
  SchrijfWacht(const SchrijfWacht&) = delete;
  SchrijfWacht& operator=(const SchrijfWacht&) = delete;
  bool Geopend() const {
    alignas(inotify_event) char gebeurtenissen[4096];
    return read(fd_, gebeurtenissen, sizeof gebeurtenissen) > 0;
  }

 private:
  int fd_;
};

const std::string kGevolgd = "fout na lezen 0; meldingen 0, namen 1";
const std::string kGeweigerd = "fout na lezen 1; meldingen 1, namen 0";
// The new row as the file holds it after the game, below the record of 100.
const std::string kMetNieuweRij = [] {
  std::string bytes = kRecords + Record(Naam15("A"), 10);
  for (int n = 3; n <= 10; ++n) bytes += Record(std::string(15, '\0'), 0);
  return bytes;
}();

// The kernel's protected_hardlinks stood in for by a file of the test's own with `stand`, for
// as long as this lives.
class TweedeNamenStand {
 public:
  explicit TweedeNamenStand(const char* stand)
      : map_(TijdelijkeMap::Werkmap::Blijft),
        pad_((map_.pad() / "protected_hardlinks").string()),
        kernel_(TweedeNamenInstelling) {
    SchrijfBytes(pad_, std::string(stand) + "\n");
    TweedeNamenInstelling = pad_.c_str();
  }
  ~TweedeNamenStand() { TweedeNamenInstelling = kernel_; }
  TweedeNamenStand(const TweedeNamenStand&) = delete;
  TweedeNamenStand& operator=(const TweedeNamenStand&) = delete;

 private:
  TijdelijkeMap map_;
  std::string pad_;
  const char* kernel_;  // the kernel's own file, named again at the end
};

// Every case, where the kernel lets a user make a second name only of a file he owns or may read
// and write (`beschermd`, protected_hardlinks 1: then nobody's second name of a file gives him
// more than he had) and where it lets anyone make one.
void LinksVolgensDeKernel(bool beschermd) {
  const TweedeNamenStand stand(beschermd ? "1" : "0");
  const struct {
    const char* naam;
    bool alsNiemand;  // the game runs as an unprivileged user, else as root
    std::function<void()> opzet;
    std::string gezien;
    std::function<void()> nadien;
    bool symbolisch = true;  // LANDWIJ.HS is a symbolic link, else a second name of "doel"
  } gevallen[] = {
      {"root's own link to another user's file", false,
       [] {
         Bestand("doel", kAnder);
         Link("doel", kRoot);
       },
       kGevolgd, [] { EXPECT_EQ(LeesBytes("doel"), kMetNieuweRij); }},
      {"the user's own link to root's file", true,
       [] {
         Bestand("doel", kRoot);
         Link("doel", kNiemand);
       },
       kGevolgd, [] { EXPECT_EQ(LeesBytes("doel"), kMetNieuweRij); }},
      {"another user's link to his own file", false,
       [] {
         Bestand("doel", kAnder);
         Link("doel", kAnder);
       },
       kGevolgd, [] { EXPECT_EQ(LeesBytes("doel"), kMetNieuweRij); }},
      {"another user's link to a third user's file", false,
       [] {
         Bestand("doel", kDerde);
         Link("doel", kAnder);
       },
       kGeweigerd, [] { EXPECT_EQ(LeesBytes("doel"), kRecords); }},
      {"another user's link to root's file", false,
       [] {
         Bestand("doel", kRoot);
         Link("doel", kAnder);
       },
       kGeweigerd, [] { EXPECT_EQ(LeesBytes("doel"), kRecords); }},
      // A school's administrator links the teacher's shared file for the pupils.
      {"root's link to another user's file, the game run by a third", true,
       [] {
         Bestand("doel", kAnder);
         Link("doel", kRoot);
       },
       kGevolgd, [] { EXPECT_EQ(LeesBytes("doel"), kMetNieuweRij); }},
      {"the user's own link through root's link to a directory, to another user's file", true,
       [] {
         fs::create_directory("echt");
         Bestand("echt/doel", kAnder);
         Link("echt", kRoot, "gedeeld");
         Link("gedeeld/doel", kNiemand);
       },
       kGevolgd, [] { EXPECT_EQ(LeesBytes("echt/doel"), kMetNieuweRij); }},
      {"the user's own link to root's link to another user's file", true,
       [] {
         Bestand("doel", kAnder);
         Link("doel", kRoot, "tussen");
         Link("tussen", kNiemand);
       },
       kGevolgd, [] { EXPECT_EQ(LeesBytes("doel"), kMetNieuweRij); }},
      // A sticky directory open to all, as /tmp: its owner's link in it is his to make, another
      // user's is not.
      {"the link of a sticky directory's owner, in it, to a third user's file", false,
       [] {
         fs::create_directory("klas");
         if (chown("klas", kAnder, kAnder) != 0) throw std::runtime_error("chown failed");
         fs::permissions("klas", fs::perms(01777));
         Bestand("doel", kDerde);
         Link("../doel", kAnder, "klas/tabel");
         Link("klas/tabel", kRoot);
       },
       kGevolgd, [] { EXPECT_EQ(LeesBytes("doel"), kMetNieuweRij); }},
      {"another user's link in a sticky directory, to a third user's file", false,
       [] {
         fs::create_directory("klas");
         if (chown("klas", kAnder, kAnder) != 0) throw std::runtime_error("chown failed");
         fs::permissions("klas", fs::perms(01777));
         Bestand("doel", kDerde);
         Link("../doel", kNiemand, "klas/tabel");
         Link("klas/tabel", kRoot);
       },
       kGeweigerd, [] { EXPECT_EQ(LeesBytes("doel"), kRecords); }},
      {"root's own dangling link", false, [] { Link("doel", kRoot); }, kGeweigerd,
       [] { EXPECT_FALSE(fs::exists(fs::symlink_status("doel"))); }},
      {"another user's dangling link", false, [] { Link("doel", kAnder); }, kGeweigerd,
       [] { EXPECT_FALSE(fs::exists(fs::symlink_status("doel"))); }},
      {"a dangling link into a missing directory", false, [] { Link("map/doel", kRoot); },
       kGeweigerd, [] { EXPECT_FALSE(fs::exists(fs::symlink_status("map"))); }},
      // A directory in the file's place is some other error, passed over in silence at start-up:
      // the table screen still comes, nothing is made in the directory, and the scores that
      // cannot be written are told.
      {"root's own link to a directory", false,
       [] {
         fs::create_directory("map");
         Link("map", kRoot);
       },
       "fout na lezen 0; meldingen 1, namen 1", [] { EXPECT_TRUE(fs::is_empty("map")); }},
      // Chains: each link is held to the rule, the first as much as the last.
      {"root's link to another user's link to root's file", false,
       [] {
         Bestand("doel", kRoot);
         Link("doel", kAnder, "zwak");
         Link("zwak", kRoot);
       },
       kGeweigerd, [] { EXPECT_EQ(LeesBytes("doel"), kRecords); }},
      {"the user's own link to root's link to root's file", true,
       [] {
         Bestand("doel", kRoot);
         Link("doel", kRoot, "tussen");
         Link("tussen", kNiemand);
       },
       kGevolgd, [] { EXPECT_EQ(LeesBytes("doel"), kMetNieuweRij); }},
      {"another user's chain to his own file", false,
       [] {
         Bestand("doel", kAnder);
         Link("doel", kAnder, "tussen");
         Link("tussen", kAnder);
       },
       kGevolgd, [] { EXPECT_EQ(LeesBytes("doel"), kMetNieuweRij); }},
      {"root's link to a third user's link to another user's file", false,
       [] {
         Bestand("doel", kAnder);
         Link("doel", kDerde, "zwak");
         Link("zwak", kRoot);
       },
       kGeweigerd, [] { EXPECT_EQ(LeesBytes("doel"), kRecords); }},
      {"root's link through another user's link to a directory, to root's file", false,
       [] {
         fs::create_directory("echt");
         Bestand("echt/doel", kRoot);
         Link("echt", kAnder, "zwak");
         Link("zwak/doel", kRoot);
       },
       kGeweigerd, [] { EXPECT_EQ(LeesBytes("echt/doel"), kRecords); }},
      // Second names: a hard link shows no owner of its own, the file's owner is the rule.
      {"a second name of another user's file", false,
       [] {
         Bestand("doel", kAnder);
         fs::create_hard_link("doel", "LANDWIJ.HS");
       },
       beschermd ? kGevolgd : kGeweigerd,
       [beschermd] { EXPECT_EQ(LeesBytes("doel"), beschermd ? kMetNieuweRij : kRecords); }, false},
      {"a second name of another user's file, the game run by a third", true,
       [] {
         Bestand("doel", kAnder);
         fs::create_hard_link("doel", "LANDWIJ.HS");
       },
       beschermd ? kGevolgd : kGeweigerd,
       [beschermd] { EXPECT_EQ(LeesBytes("doel"), beschermd ? kMetNieuweRij : kRecords); }, false},
      {"the user's own link to another user's file that has a second name (a backup)", true,
       [] {
         Bestand("doel", kAnder);
         fs::create_hard_link("doel", "kopie");
         Link("doel", kNiemand);
       },
       beschermd ? kGevolgd : kGeweigerd,
       [beschermd] { EXPECT_EQ(LeesBytes("doel"), beschermd ? kMetNieuweRij : kRecords); }},
      {"a second name of the user's own file", false,
       [] {
         Bestand("doel", kRoot);
         fs::create_hard_link("doel", "LANDWIJ.HS");
       },
       kGevolgd, [] { EXPECT_EQ(LeesBytes("doel"), kMetNieuweRij); }, false},
      {"root's own link to a second name of another user's file", false,
       [] {
         Bestand("doel", kAnder);
         fs::create_hard_link("doel", "ander");
         Link("ander", kRoot);
       },
       beschermd ? kGevolgd : kGeweigerd,
       [beschermd] { EXPECT_EQ(LeesBytes("doel"), beschermd ? kMetNieuweRij : kRecords); }},
      // Loops and chains longer than the kernel follows: some other error, passed over at
      // start-up, and told at the end; nothing is written anywhere.
      {"a loop of root's links", false,
       [] {
         Bestand("doel", kRoot);
         Link("LANDWIJ.HS", kRoot, "rond");
         Link("rond", kRoot);
       },
       "fout na lezen 0; meldingen 1, namen 1", [] { EXPECT_EQ(LeesBytes("doel"), kRecords); }},
      {"a chain of 41 of root's links", false,
       [] {
         Bestand("doel", kRoot);
         fs::path vorige = "doel";
         for (int n = 1; n <= 40; ++n) {
           const fs::path schakel = "schakel" + std::to_string(n);
           Link(vorige, kRoot, schakel);
           vorige = schakel;
         }
         Link(vorige, kRoot);
       },
       "fout na lezen 0; meldingen 1, namen 1", [] { EXPECT_EQ(LeesBytes("doel"), kRecords); }},
  };
  for (const auto& geval : gevallen) {
    SCOPED_TRACE(geval.naam);
    TijdelijkeMap map;
    geval.opzet();
    // What the file refused would be, had the game followed the links.
    const fs::path doel = fs::exists("echt/doel") ? "echt/doel" : "doel";
    std::optional<SchrijfWacht> wacht;
    if (fs::is_regular_file(doel)) wacht.emplace(doel);
    EXPECT_EQ(geval.alsNiemand ? AlsGewoneGebruiker(EenSpel) : EenSpel(), geval.gezien);
    geval.nadien();
    if (wacht && geval.gezien == kGeweigerd) {
      EXPECT_FALSE(wacht->Geopend()) << "the file refused was opened to write";
    }
    EXPECT_EQ(fs::is_symlink("LANDWIJ.HS"), geval.symbolisch);
  }
}

TEST(Links, WordenAlleenGevolgdAlsDeLinkVanDeGebruikerOfDeEigenaarVanHetDoelIsEnMakenGeenBestand) {
  if (geteuid() != 0) GTEST_SKIP() << "making files and links of other users needs root";
  for (const bool beschermd : {false, true}) {
    SCOPED_TRACE(beschermd ? "protected_hardlinks 1" : "protected_hardlinks 0");
    LinksVolgensDeKernel(beschermd);
  }
}

// The file swapped for another between the look at it and its open, as a program that races
// the game could: the walk looked at one file, and the open finds another under the name. The
// one swapped in was never accepted, so it is refused as a link would be, and left as it was.
TEST(Links, EenBestandDatTussenHetKijkenEnHetOpenenVerwisseldWordtWordtGeweigerd) {
  TijdelijkeMap map;
  SchrijfBytes("LANDWIJ.HS", kRecords);
  const std::string ander = Record(std::string(15, 'x'), 200);
  SchrijfBytes("ander", ander);
  bool gewisseld = false;
  // At the first open to read and write (the walk holds what it looks at by O_PATH).
  BijOpenen = [&](int, const char* naam, int vlaggen) {
    if ((vlaggen & O_PATH) == 0 && std::string(naam) == "LANDWIJ.HS" && !gewisseld) {
      fs::rename("ander", "LANDWIJ.HS");
      gewisseld = true;
    }
  };
  const std::string gezien = EenSpel();
  BijOpenen = nullptr;
  ASSERT_TRUE(gewisseld) << "the game opened no LANDWIJ.HS to read and write";
  EXPECT_EQ(gezien, kGeweigerd);
  EXPECT_EQ(LeesBytes("LANDWIJ.HS"), ander);
}

}  // namespace
