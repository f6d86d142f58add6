// Two games on one LANDWIJ.HS, each a process of its own on its own headless machine: both read
// the table at start-up, the test holds them at the table's lock, and both new rows must end up
// in the file. A game killed while it holds the lock lets the other go on; a lock that is never
// let go is a disk error after a few seconds, never a hang.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "highscore/hoogste_scores.h"
#include "highscore/score_bestand.h"
#include "machine.h"
#include "speler.h"
#include "tijdelijke_map.h"

namespace {
// While set, this program's file system has no flock, as some network file systems have none.
bool zonderFlock = false;
// While set, it has no lock of any kind: record locks fail as well.
bool zonderSlot = false;
// While set, the disk is full: every write fails.
bool volleSchijf = false;
}  // namespace

// Stands in for the C library's pwrite, to fill the disk.
extern "C" ssize_t pwrite(int fd, const void* bytes, size_t lengte, off_t waar) {
  if (volleSchijf) {
    errno = ENOSPC;
    return -1;
  }
  return static_cast<ssize_t>(syscall(SYS_pwrite64, fd, bytes, lengte, waar));
}

// Stands in for the C library's flock in the whole test program.
extern "C" int flock(int fd, int operatie) noexcept {
  if (zonderFlock || zonderSlot) {
    errno = ENOLCK;
    return -1;
  }
  return static_cast<int>(syscall(SYS_flock, fd, operatie));
}

// Stands in for the C library's fcntl, to refuse record locks as such a file system does.
extern "C" int fcntl(int fd, int opdracht, ...) {
  va_list argumenten;
  va_start(argumenten, opdracht);
  void* argument = va_arg(argumenten, void*);
  va_end(argumenten);
  if (zonderSlot && (opdracht == F_SETLK || opdracht == F_SETLKW || opdracht == F_OFD_SETLK ||
                     opdracht == F_OFD_SETLKW)) {
    errno = EINVAL;
    return -1;
  }
  return static_cast<int>(syscall(SYS_fcntl, fd, opdracht, argument));
}

namespace {

namespace fs = std::filesystem;
using console::kEnter;
using namespace std::chrono_literals;

const std::string kNul15(15, '\0');

std::string Naam15(const std::string& naam) {
  std::string veld = naam;
  veld.resize(15, ' ');
  return veld;
}

// A child process that the test holds back and lets go through a pipe each way; what it
// returns comes back as text.
class Kind {
 public:
  explicit Kind(const std::function<std::string(Kind&)>& werk) {
    if (pipe(naarTest_) != 0 || pipe(naarKind_) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ > 0) {
      close(naarTest_[1]);
      close(naarKind_[0]);
      return;
    }
    close(naarTest_[0]);
    close(naarKind_[1]);
    std::string uitkomst;
    try {
      uitkomst = werk(*this);
    } catch (const std::exception& fout) {
      uitkomst = std::string("exception: ") + fout.what();
    }
    Schrijf(naarTest_[1], uitkomst);
    _exit(0);
  }
  ~Kind() {
    if (pid_ <= 0) return;
    close(naarTest_[0]);
    close(naarKind_[1]);
    if (!klaar_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Kind(const Kind&) = delete;
  Kind& operator=(const Kind&) = delete;

  // In the child: tells the test that it got this far, then waits until the test lets it go.
  void Halte() {
    Schrijf(naarTest_[1], ".");
    char teken = 0;
    if (read(naarKind_[0], &teken, 1) != 1) _exit(1);
  }

  // In the test: waits until the child stands at its stop; false when it ended instead.
  bool StaatStil() {
    char teken = 0;
    return read(naarTest_[0], &teken, 1) == 1 && teken == '.';
  }
  void Verder() { Schrijf(naarKind_[1], "."); }
  void Doden() { kill(pid_, SIGKILL); }
  // What the child returned, once it ended.
  std::string Uitkomst() {
    std::string tekst;
    char blok[256];
    for (ssize_t deel; (deel = read(naarTest_[0], blok, sizeof blok)) > 0;)
      tekst.append(blok, deel);
    int status = 0;
    waitpid(pid_, &status, 0);
    klaar_ = true;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) tekst += " (did not exit cleanly)";
    return tekst;
  }

 private:
  static void Schrijf(int fd, const std::string& tekst) {
    for (std::size_t gedaan = 0; gedaan < tekst.size();) {
      const ssize_t deel = write(fd, tekst.data() + gedaan, tekst.size() - gedaan);
      if (deel <= 0) return;
      gedaan += static_cast<std::size_t>(deel);
    }
  }

  int naarTest_[2] = {-1, -1};
  int naarKind_[2] = {-1, -1};
  pid_t pid_ = -1;
  bool klaar_ = false;
};

// A game that has opened the table to write it (its lock taken) and stands still there, to be
// killed by the test.
std::string OpenenEnStilstaan(Kind& kind) {
  Machine m;
  const int bestand = ScoreBestandOpenen();
  kind.Halte();
  return std::to_string(bestand);
}

// A game of `spelers` players in a child: start-up reads the table, then the child waits for the
// test; once let go the game ends with `score` and the name `naam` for each player. Gives what the
// player saw.
std::string SpelMet(Kind& kind, std::int16_t spelers, std::int32_t score, const std::string& naam) {
  Machine m;
  Speler speler(m.apparaat);
  for (int n = 0; n < spelers; ++n) {
    for (char teken : naam) speler.naamToetsen.emplace_back(1, teken);
    speler.naamToetsen.push_back(kEnter);
  }
  HoogsteScoresLezen();
  kind.Halte();
  Spel.AantalSpelers = spelers;
  Spel.Score[1] = score;
  Spel.Score[2] = score;
  HoogsteScoresBijwerken();
  return "meldingen " + std::to_string(speler.meldingen) + ", namen " +
         std::to_string(speler.namen) + ", afsluitingen " + std::to_string(speler.afsluitingen);
}

// A one-player game, as SpelMet.
std::string Spel1(Kind& kind, std::int32_t score, const std::string& naam) {
  return SpelMet(kind, 1, score, naam);
}

// The lock a game takes on the file, held by the test itself: flock, or the POSIX record lock
// on the whole file where the file system has no flock.
class Slot {
 public:
  Slot() : fd_(open("LANDWIJ.HS", O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
    struct flock heel {};
    heel.l_type = F_WRLCK;
    heel.l_whence = SEEK_SET;
    const bool vast = zonderFlock ? fcntl(fd_, F_SETLK, &heel) == 0 : flock(fd_, LOCK_EX) == 0;
    if (fd_ < 0 || !vast) throw std::runtime_error("cannot lock the file");
  }
  ~Slot() { Loslaten(); }
  Slot(const Slot&) = delete;
  Slot& operator=(const Slot&) = delete;
  void Loslaten() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// Whether this process, another than the game's, gets a shared lock on the file at once: none
// while a game holds its lock, which must shut out readers and writers alike.
bool GedeeldSlotVrij() {
  const int fd = open("LANDWIJ.HS", O_RDONLY | O_CLOEXEC);
  struct flock heel {};
  heel.l_type = F_RDLCK;
  heel.l_whence = SEEK_SET;
  const bool vrij =
      zonderFlock ? fcntl(fd, F_SETLK, &heel) == 0 : flock(fd, LOCK_SH | LOCK_NB) == 0;
  close(fd);
  return vrij;
}

std::string TienRecords() {
  std::string bytes;
  for (int n = 1; n <= 10; ++n) bytes += Record(Naam15("Rij " + std::to_string(n)), 110 - 10 * n);
  return bytes;
}

std::string LegeRecords(int aantal) {
  std::string bytes;
  for (int n = 0; n < aantal; ++n) bytes += Record(kNul15, 0);
  return bytes;
}

TEST(TweeSpellen, BijGelijktijdigEindigenStaanBeideNieuweRijenOpVolgordeInHetBestand) {
  const std::string tien = TienRecords();
  const struct {
    const char* naam;
    std::string voor;
    std::int32_t scoreA, scoreB;
    std::string na;
  } gevallen[] = {
      {"a new file", "", 30, 20,
       Record(Naam15("AAA"), 30) + Record(Naam15("BBB"), 20) + LegeRecords(8)},
      {"the lower score first in a new file", "", 20, 30,
       Record(Naam15("BBB"), 30) + Record(Naam15("AAA"), 20) + LegeRecords(8)},
      {"a full table: each new row pushes out the lowest", tien, 55, 45,
       tien.substr(0, 5 * 19) + Record(Naam15("AAA"), 55) + tien.substr(5 * 19, 19) +
           Record(Naam15("BBB"), 45) + tien.substr(6 * 19, 2 * 19)},
  };
  for (const auto& geval : gevallen) {
    for (const bool geenFlock : {false, true}) {
      SCOPED_TRACE(geval.naam);
      SCOPED_TRACE(geenFlock ? "a file system without flock" : "flock");
      zonderFlock = geenFlock;
      TijdelijkeMap map;
      if (!geval.voor.empty()) SchrijfBytes("LANDWIJ.HS", geval.voor);
      Kind a([&](Kind& kind) { return Spel1(kind, geval.scoreA, "AAA"); });
      Kind b([&](Kind& kind) { return Spel1(kind, geval.scoreB, "BBB"); });
      // Both have read the table as it was; their ends meet at the lock the test holds.
      ASSERT_TRUE(a.StaatStil());
      ASSERT_TRUE(b.StaatStil());
      Slot slot;
      a.Verder();
      b.Verder();
      std::this_thread::sleep_for(300ms);
      EXPECT_EQ(LeesBytes("LANDWIJ.HS"), geval.voor) << "both wait while the lock is held";
      slot.Loslaten();
      EXPECT_EQ(a.Uitkomst(), "meldingen 0, namen 1, afsluitingen 1");
      EXPECT_EQ(b.Uitkomst(), "meldingen 0, namen 1, afsluitingen 1");
      EXPECT_EQ(LeesBytes("LANDWIJ.HS"), geval.na);
    }
  }
  zonderFlock = false;
}

TEST(TweeSpellen, TienSpellenZonderEnigSlotVerliezenGeenRij) {
  // Ten games end at one moment on a file system that gives no lock of any kind, ten times over:
  // each row lands in the file and none of the players is told of a fault.
  zonderSlot = true;
  constexpr int kSpellen = 10;
  int verloren = 0;
  for (int ronde = 1; ronde <= 10; ++ronde) {
    SCOPED_TRACE("race " + std::to_string(ronde));
    TijdelijkeMap map;
    std::vector<std::unique_ptr<Kind>> spellen;
    for (int i = 0; i < kSpellen; ++i) {
      const std::string naam = "Speler " + std::to_string(i);
      spellen.push_back(std::make_unique<Kind>(
          [naam, i](Kind& kind) { return Spel1(kind, 10 * (i + 1), naam); }));
    }
    for (auto& spel : spellen) ASSERT_TRUE(spel->StaatStil());
    for (auto& spel : spellen) spel->Verder();
    for (auto& spel : spellen) EXPECT_EQ(spel->Uitkomst(), "meldingen 0, namen 1, afsluitingen 1");
    std::string verwacht;
    for (int i = kSpellen - 1; i >= 0; --i) {
      verwacht += Record(Naam15("Speler " + std::to_string(i)), 10 * (i + 1));
    }
    const std::string bestand = LeesBytes("LANDWIJ.HS");
    for (int i = 0; i < kSpellen; ++i) {
      if (bestand.find(Record(Naam15("Speler " + std::to_string(i)), 10 * (i + 1))) ==
          std::string::npos) {
        ++verloren;
      }
    }
    EXPECT_EQ(bestand, verwacht);
  }
  EXPECT_EQ(verloren, 0) << "rows lost of " << 10 * kSpellen;
  zonderSlot = false;
}

// The file systems the games meet: with flock, with record locks only, with no lock of any kind
// (where the game makes its lock file beside the table).
enum class Soort { Flock, GeenFlock, GeenSlot };
const char* Beschrijving(Soort soort) {
  switch (soort) {
    case Soort::Flock:
      return "flock";
    case Soort::GeenFlock:
      return "a file system without flock";
    case Soort::GeenSlot:
      return "a file system without any lock";
  }
  return "";
}
void Kies(Soort soort) {
  zonderFlock = soort == Soort::GeenFlock;
  zonderSlot = soort == Soort::GeenSlot;
}

TEST(TweeSpellen, EenSpelDatWordtGedoodTerwijlHetHetSlotHoudtLaatHetAndereDoorgaan) {
  for (const Soort soort : {Soort::Flock, Soort::GeenFlock, Soort::GeenSlot}) {
    SCOPED_TRACE(Beschrijving(soort));
    Kies(soort);
    TijdelijkeMap map;
    const std::string tien = TienRecords();
    SchrijfBytes("LANDWIJ.HS", tien);
    Kind b([](Kind& kind) { return Spel1(kind, 45, "BBB"); });
    ASSERT_TRUE(b.StaatStil());
    // A game that has opened the table to write it, and dies there.
    Kind gedood(OpenenEnStilstaan);
    ASSERT_TRUE(gedood.StaatStil());
    if (soort == Soort::GeenSlot) {
      EXPECT_TRUE(std::filesystem::is_directory("LANDWIJ.HS.lock")) << "the lock file is made";
    } else {
      EXPECT_FALSE(GedeeldSlotVrij()) << "the lock the game holds is its alone";
    }
    b.Verder();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(LeesBytes("LANDWIJ.HS"), tien) << "the game waits while the other holds the lock";
    const auto begin = std::chrono::steady_clock::now();
    gedood.Doden();
    EXPECT_EQ(b.Uitkomst(), "meldingen 0, namen 1, afsluitingen 1");
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 2s) << "the lock came free with the kill";
    EXPECT_EQ(LeesBytes("LANDWIJ.HS"),
              tien.substr(0, 6 * 19) + Record(Naam15("BBB"), 45) + tien.substr(6 * 19, 3 * 19));
  }
  Kies(Soort::Flock);
}

TEST(TweeSpellen, EenSlotDatNooitVrijkomtIsNaEnkeleSecondenEenSchijffout) {
  for (const Soort soort : {Soort::Flock, Soort::GeenSlot}) {
    SCOPED_TRACE(Beschrijving(soort));
    Kies(soort);
    TijdelijkeMap map;
    const std::string tien = TienRecords();
    SchrijfBytes("LANDWIJ.HS", tien);
    Kind b([](Kind& kind) {
      const std::string gezien = Spel1(kind, 45, "BBB");
      return gezien + "; fout " + std::to_string(Spel.HighScoreFout);
    });
    ASSERT_TRUE(b.StaatStil());
    // Held by the test as a game holds it: flock, or the lock file of a live game.
    std::optional<Slot> slot;
    std::optional<ScoreBestand> houder;
    if (soort == Soort::Flock) {
      slot.emplace();
    } else {
      houder.emplace();
    }
    const auto begin = std::chrono::steady_clock::now();
    b.Verder();
    // The alert once, and no closing wait: the table was not written.
    EXPECT_EQ(b.Uitkomst(), "meldingen 1, namen 1, afsluitingen 0; fout 1");
    const auto duur = std::chrono::steady_clock::now() - begin;
    EXPECT_GE(duur, 1s);
    EXPECT_LT(duur, 10s);
    EXPECT_EQ(LeesBytes("LANDWIJ.HS"), tien);
  }
  Kies(Soort::Flock);
}

// The name a game of this machine gives its file in the lock: the boot, the set of process
// numbers, the process number and the moment it started, which of its locks, the machine.
std::string SlotNaamVan(pid_t pid, const std::string& begin) {
  std::string ruimte = fs::read_symlink("/proc/self/ns/pid").string();
  for (char& teken : ruimte) {
    if (teken == '_' || teken == '/') teken = '-';
  }
  std::string boot = LeesBytes("/proc/sys/kernel/random/boot_id");
  boot.resize(boot.find('\n'));
  char machine[65] = {};
  gethostname(machine, sizeof machine - 1);
  return boot + "_" + ruimte + "_" + std::to_string(pid) + "_" + begin + "_1_" + machine;
}

// The moment a process started, as the 22nd field of /proc/<pid>/stat gives it.
std::string BeginVan(pid_t pid) {
  const std::string stat = LeesBytes("/proc/" + std::to_string(pid) + "/stat");
  std::istringstream velden(stat.substr(stat.rfind(')') + 1));
  std::string veld;
  for (int i = 0; i < 20; ++i) velden >> veld;  // from the state, the 3rd field, on
  return veld;
}

// A lock file, open to every player, with a file of the name given in it.
void SlotMet(const std::string& naam) {
  fs::create_directory("LANDWIJ.HS.lock");
  fs::permissions("LANDWIJ.HS.lock", fs::perms(0777));
  SchrijfBytes("LANDWIJ.HS.lock/" + naam, "");
}

// A lock file left behind: that of a game of this machine that ended without letting go is
// taken over at once, also when its process number now belongs to another process; that of
// another machine only once it is older than any game holds one. A live game's lock is never
// taken, also not where the game is another user's, whose process the system does not let this
// one signal.
TEST(TweeSpellen, EenAchtergelatenSlotbestandWordtOvergenomenAlsZijnMakerWegIs) {
  zonderSlot = true;
  const struct {
    const char* naam;
    std::function<void()> achterlaten;
    std::string gezien;
    bool wacht;                    // the game waits the whole time, then tells
    bool andereGebruiker = false;  // the game is an unprivileged user's, the lock root's
  } gevallen[] = {
      {"of a game of this machine that ended",
       [] {
         Kind geeindigd([](Kind&) { return std::to_string(ScoreBestandOpenen()); });
         EXPECT_NE(geeindigd.Uitkomst(), "-1");
       },
       "meldingen 0, namen 1, afsluitingen 1", false},
      {"of a game of this machine whose process number a later process has",
       [] { SlotMet(SlotNaamVan(getpid(), "1")); }, "meldingen 0, namen 1, afsluitingen 1", false},
      {"of a live game of another user", [] { SlotMet(SlotNaamVan(getpid(), BeginVan(getpid()))); },
       "meldingen 1, namen 0, afsluitingen 0", true, true},
      // Another user's empty lock in a sticky directory can be neither replaced nor removed:
      // no lock can be had, and the row is kept as well as may be, and told.
      {"of another user, standing empty in a sticky directory",
       [] {
         fs::permissions(".", fs::perms(01777));
         fs::create_directory("LANDWIJ.HS.lock");
       },
       "meldingen 1, namen 1, afsluitingen 1", false, true},
      {"of another machine, two minutes old",
       [] {
         std::filesystem::create_directory("LANDWIJ.HS.lock");
         SchrijfBytes("LANDWIJ.HS.lock/andere-pc", "");
         const timespec toen[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
         ASSERT_EQ(utimensat(AT_FDCWD, "LANDWIJ.HS.lock/andere-pc", toen, 0), 0);
       },
       "meldingen 0, namen 1, afsluitingen 1", false},
      {"of another machine, made a moment ago",
       [] {
         std::filesystem::create_directory("LANDWIJ.HS.lock");
         SchrijfBytes("LANDWIJ.HS.lock/andere-pc", "");
       },
       "meldingen 1, namen 0, afsluitingen 0", true},  // already at start-up: no table
  };
  const auto spelen = [] {
    Kind spel([](Kind& kind) { return Spel1(kind, 45, "BBB"); });
    if (!spel.StaatStil()) return std::string("no stop");
    spel.Verder();
    return spel.Uitkomst();
  };
  for (const auto& geval : gevallen) {
    SCOPED_TRACE(geval.naam);
    TijdelijkeMap map;
    fs::permissions(map.pad(), fs::perms(0777));
    geval.achterlaten();
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(geval.andereGebruiker ? AlsGewoneGebruiker(spelen) : spelen(), geval.gezien);
    const auto duur = std::chrono::steady_clock::now() - begin;
    if (geval.wacht) {
      EXPECT_GE(duur, 2s);
    } else {
      EXPECT_LT(duur, 2s);
      EXPECT_EQ(LeesBytes("LANDWIJ.HS"), Record(Naam15("BBB"), 45) + LegeRecords(9));
    }
  }
  zonderSlot = false;
}

// A game that ends on its way while it holds the lock file (here in the disk-error alert, the
// one wait with the lock held, when the machine stops) gives it up on the way out: the next game
// takes the lock at once.
TEST(TweeSpellen, EenSpelDatEindigtTerwijlHetHetSlotbestandHoudtGeeftHetOpDeWegNaarBuitenTerug) {
  zonderSlot = true;
  TijdelijkeMap map;
  SchrijfBytes("LANDWIJ.HS", TienRecords());
  {
    Machine m;  // no one to press a key: the alert waits until the machine stops
    HoogsteScoresLezen();
    Spel.AantalSpelers = 1;
    Spel.Score[1] = 0;
    volleSchijf = true;
    EXPECT_THROW(HoogsteScoresBijwerken(), console::Headless::Gestopt);
    volleSchijf = false;
  }
  EXPECT_FALSE(fs::exists("LANDWIJ.HS.lock")) << "the lock file is given up";
  Kind volgende([](Kind& kind) { return Spel1(kind, 45, "BBB"); });
  const auto begin = std::chrono::steady_clock::now();
  ASSERT_TRUE(volgende.StaatStil());
  volgende.Verder();
  EXPECT_EQ(volgende.Uitkomst(), "meldingen 0, namen 1, afsluitingen 1");
  EXPECT_LT(std::chrono::steady_clock::now() - begin, 2s);
  zonderSlot = false;
}

// Equal rows are all kept: of games in a row that end with the same name and score, as two
// pupils who both press Enter on an empty name with 10 points, and of the two players of one
// game; also where not even the lock file can be made (a directory the player may not write),
// which each game then tells at its end.
TEST(TweeSpellen, GelijkeRijenBlijvenAlle) {
  zonderSlot = true;
  const struct {
    const char* naam;
    bool slotbestand;
    int spellen;
    std::int16_t spelers;
    std::string getypt;   // the name each player types
    std::string eenSpel;  // what the player of each game saw
  } gevallen[] = {
      {"games in a row, with the lock file", true, 3, 1, "",
       "meldingen 0, namen 1, afsluitingen 1; "},
      {"games in a row, where no lock file can be made", false, 3, 1, "",
       "meldingen 1, namen 1, afsluitingen 1; "},
      // A name that fills its field: the row entered looks as the file will keep it.
      {"the two players of a game, where no lock file can be made", false, 1, 2, "Vijftien letter",
       "meldingen 1, namen 2, afsluitingen 1; "},
  };
  for (const auto& geval : gevallen) {
    SCOPED_TRACE(geval.naam);
    TijdelijkeMap map;
    SchrijfBytes("LANDWIJ.HS", "");
    fs::permissions("LANDWIJ.HS", fs::perms(0666));
    fs::permissions(map.pad(), fs::perms(geval.slotbestand ? 0777 : 0555));
    const std::string gezien = AlsGewoneGebruiker([&geval] {
      std::string alles;
      for (int spel = 0; spel < geval.spellen; ++spel) {
        Kind kind([&geval](Kind& k) { return SpelMet(k, geval.spelers, 10, geval.getypt); });
        if (!kind.StaatStil()) return std::string("no stop");
        kind.Verder();
        alles += kind.Uitkomst() + "; ";
      }
      return alles;
    });
    std::string verwacht;
    for (int spel = 0; spel < geval.spellen; ++spel) verwacht += geval.eenSpel;
    EXPECT_EQ(gezien, verwacht);
    const int rijen = geval.spellen * geval.spelers;
    std::string bytes;
    for (int rij = 0; rij < rijen; ++rij) bytes += Record(Naam15(geval.getypt), 10);
    EXPECT_EQ(LeesBytes("LANDWIJ.HS"), bytes + LegeRecords(10 - rijen));
    EXPECT_FALSE(fs::exists("LANDWIJ.HS.lock")) << "the lock file is given up";
  }
  zonderSlot = false;
}

// The end of a game in a process of its own (spel_einde) on a file system without locks whose
// reads of LANDWIJ.HS each take a random 0 to `ms` milliseconds (the stand-in zonder_slot).
class TraagSpel {
 public:
  TraagSpel(std::int32_t score, const std::string& naam, int ms) {
    int in[2];
    int uit[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(uit, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    const std::string vertraging = std::to_string(ms);
    const std::string punten = std::to_string(score);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
      dup2(in[0], 0);
      dup2(uit[1], 1);
      setenv("LD_PRELOAD", ZONDER_SLOT, 1);
      setenv("ZONDER_SLOT_MS", vertraging.c_str(), 1);
      execl(SPEL_EINDE, SPEL_EINDE, punten.c_str(), naam.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(uit[1]);
    naarSpel_ = in[1];
    vanSpel_ = fdopen(uit[0], "r");
  }
  ~TraagSpel() {
    if (naarSpel_ >= 0) close(naarSpel_);
    if (vanSpel_ != nullptr) fclose(vanSpel_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  TraagSpel(const TraagSpel&) = delete;
  TraagSpel& operator=(const TraagSpel&) = delete;

  std::string Regel() {
    char regel[128];
    if (fgets(regel, sizeof regel, vanSpel_) == nullptr) return "";
    std::string tekst = regel;
    if (!tekst.empty() && tekst.back() == '\n') tekst.pop_back();
    return tekst;
  }
  void Verder() {
    if (write(naarSpel_, "\n", 1) != 1) throw std::runtime_error("write failed");
  }

 private:
  pid_t pid_ = -1;
  int naarSpel_ = -1;
  FILE* vanSpel_ = nullptr;
};

// Twenty games end at one moment on a slow file system without locks, where a killed game left
// its lock file behind, and all find it so at once: one of them at a time takes it over, each of
// the ten best rows lands in the file once, and none is told lost.
TEST(TweeSpellen, TwintigSpellenTegelijkOpEenTraagBestandZonderSlotVerliezenNiets) {
  constexpr int kSpellen = 20;
  for (int ronde = 1; ronde <= 3; ++ronde) {
    SCOPED_TRACE("race " + std::to_string(ronde));
    TijdelijkeMap map;
    std::vector<std::unique_ptr<TraagSpel>> spellen;
    for (int i = 0; i < kSpellen; ++i) {
      spellen.push_back(
          std::make_unique<TraagSpel>(10 * (i + 1), "Speler " + std::to_string(i), 15));
    }
    for (auto& spel : spellen) ASSERT_EQ(spel->Regel(), "gelezen");
    // Meanwhile a game died holding the lock: all of them find it left behind at once.
    {
      zonderSlot = true;
      Kind gedood(OpenenEnStilstaan);
      ASSERT_TRUE(gedood.StaatStil());
      gedood.Doden();
      zonderSlot = false;
    }
    ASSERT_TRUE(fs::is_directory("LANDWIJ.HS.lock"));
    for (auto& spel : spellen) spel->Verder();
    for (auto& spel : spellen) EXPECT_EQ(spel->Regel(), "meldingen 0, namen 1, afsluitingen 1");
    std::string verwacht;
    for (int i = kSpellen - 1; i >= kSpellen - 10; --i) {
      verwacht += Record(Naam15("Speler " + std::to_string(i)), 10 * (i + 1));
    }
    EXPECT_EQ(LeesBytes("LANDWIJ.HS"), verwacht);
  }
}

}  // namespace
