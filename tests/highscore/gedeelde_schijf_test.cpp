// The table on a file system that other machines share, stood in for: statfs calls the test's
// directory FUSE, and O_DIRECT can be refused. There the game takes the lock file as well as
// flock, so that another PC's lock file is waited for; where its reads cannot pass the caches,
// it keeps the row as well as it can and tells the player that it may not be kept.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <filesystem>
#include <string>

#include "highscore/hoogste_scores.h"
#include "highscore/netwerk_schijf.h"
#include "machine.h"
#include "speler.h"
#include "tijdelijke_map.h"

namespace {
// While set, every file system is FUSE to the game.
bool gedeeld = false;
// While set, O_DIRECT is refused as a file system without it refuses it.
bool geenDirect = false;
}  // namespace

// Stands in for the C library's fstatfs in the whole test program.
extern "C" int fstatfs(int fd, struct statfs* schijf) noexcept {
  const int uitkomst = static_cast<int>(syscall(SYS_fstatfs, fd, schijf));
  if (uitkomst == 0 && gedeeld) schijf->f_type = 0x65735546;
  return uitkomst;
}

// Stands in for the C library's open, to refuse O_DIRECT.
extern "C" int open(const char* pad, int vlaggen, ...) {
  mode_t stand = 0;
  if ((vlaggen & O_CREAT) != 0 || (vlaggen & O_TMPFILE) == O_TMPFILE) {
    va_list argumenten;
    va_start(argumenten, vlaggen);
    stand = static_cast<mode_t>(va_arg(argumenten, unsigned));
    va_end(argumenten);
  }
  if (geenDirect && (vlaggen & O_DIRECT) != 0) {
    errno = EINVAL;
    return -1;
  }
  return static_cast<int>(syscall(SYS_openat, AT_FDCWD, pad, vlaggen, stand));
}

namespace {

namespace fs = std::filesystem;
using console::kEnter;

TEST(GedeeldeSchijf, HetSlotbestandErbijEnEenMeldingWaarDeCacheNietTePasserenIs) {
  const struct {
    const char* naam;
    bool direct;          // O_DIRECT taken
    std::int32_t punten;  // the game's score
    bool andermansSlot;   // another PC's live lock file lies beside the table
    std::string gezien;
    bool bewaard;  // the row is in the file afterwards
  } gevallen[] = {
      {"reads that pass the caches: kept, nothing told", true, 45, false,
       "meldingen 0, namen 1, afsluitingen 1", true},
      {"reads through a cache: kept as well as may be, and told", false, 45, false,
       "meldingen 1, namen 1, afsluitingen 1", true},
      {"reads through a cache and no new row: nothing told", false, 0, false,
       "meldingen 0, namen 0, afsluitingen 1", false},
      // Its flock and record locks do not reach this PC: only the lock file tells.
      {"another PC holds the lock file: waited for, then told", true, 45, true,
       "meldingen 1, namen 0, afsluitingen 0", false},
  };
  for (const auto& geval : gevallen) {
    SCOPED_TRACE(geval.naam);
    TijdelijkeMap map;
    if (geval.andermansSlot) {
      fs::create_directory("LANDWIJ.HS.lock");
      SchrijfBytes("LANDWIJ.HS.lock/andere-pc", "");
    }
    gedeeld = true;
    geenDirect = !geval.direct;
    Machine m;
    Speler speler(m.apparaat);
    speler.naamToetsen = {"A", kEnter};
    HoogsteScoresLezen();
    Spel.AantalSpelers = 1;
    Spel.Score[1] = geval.punten;
    HoogsteScoresBijwerken();
    gedeeld = false;
    geenDirect = false;
    EXPECT_EQ("meldingen " + std::to_string(speler.meldingen) + ", namen " +
                  std::to_string(speler.namen) + ", afsluitingen " +
                  std::to_string(speler.afsluitingen),
              geval.gezien);
    const std::string rij = Record("A" + std::string(14, ' '), geval.punten);
    EXPECT_EQ(LeesBytes("LANDWIJ.HS").find(rij) != std::string::npos, geval.bewaard);
    EXPECT_EQ(fs::exists("LANDWIJ.HS.lock"), geval.andermansSlot)
        << "another PC's live lock stays, and this game's own is given up";
  }
}

TEST(GedeeldeSchijf, EenSmbKoppelingMetLosseCacheWordtHerkend) {
  const std::string mountinfo =
      "22 1 254:1 / / rw,relatime shared:1 - ext4 /dev/vda1 rw\n"
      "40 22 0:50 / /klas rw,relatime shared:20 - cifs //server/klas rw,vers=3.1.1,cache=loose\n"
      "41 22 0:51 / /thuis rw,relatime shared:21 - cifs //server/thuis rw,vers=3.1.1,cache=strict\n"
      "42 22 0:52 / /oud rw,relatime - smb3 //server/oud rw,cache=loose,actimeo=1\n"
      "43 22 0:53 / /nfs rw,relatime - nfs4 server:/klas rw,vers=4.2,ac,lookupcache=all\n"
      "44 22 0:54 / /eigen rw - cifs //server/eigen rw,cache=looser\n";
  const struct {
    unsigned minor;
    bool los;
  } gevallen[] = {{50, true}, {51, false}, {52, true}, {53, false}, {54, false}, {99, false}};
  for (const auto& geval : gevallen) {
    SCOPED_TRACE("0:" + std::to_string(geval.minor));
    EXPECT_EQ(LosseCacheVolgens(mountinfo, makedev(0, geval.minor)), geval.los);
  }
  EXPECT_FALSE(LosseCacheVolgens(mountinfo, makedev(254, 1)));
}

}  // namespace
