#include "highscore/bestand_slot.h"

#include <fcntl.h>
#include <sys/file.h>
#include <time.h>

#include <cerrno>

namespace {

constexpr int kPogingen = 300;            // tries before the lock counts as not to be had
constexpr long kTussenpoos = 10'000'000;  // nanoseconds between two tries: 3 s in all

bool geenSlot = false;  // the last try found no lock of any kind on the file system

enum class Uitslag {
  Vast,   // the lock is ours, or the file system has none to give
  Bezet,  // another game holds it
};

// The lock on the whole file the POSIX way, for a file system without flock.
Uitslag RecordSlot(int bestand) {
  struct flock slot {};
  slot.l_type = F_WRLCK;
  slot.l_whence = SEEK_SET;  // from offset 0 to the end, whatever the length
  if (fcntl(bestand, F_SETLK, &slot) == 0) return Uitslag::Vast;
  if (errno == EACCES || errno == EAGAIN || errno == EINTR) return Uitslag::Bezet;
  // Any other failure: no lock at all here, so the game goes on as it would without one.
  geenSlot = true;
  return Uitslag::Vast;
}

// One try without waiting.
Uitslag Proberen(int bestand) {
  geenSlot = false;
  if (flock(bestand, LOCK_EX | LOCK_NB) == 0) return Uitslag::Vast;
  if (errno == EWOULDBLOCK || errno == EINTR) return Uitslag::Bezet;
  return RecordSlot(bestand);
}

}  // namespace

bool ZonderSlot() {
  return geenSlot;
}

bool Vergrendelen(int bestand) {
  for (int poging = 1; poging < kPogingen; ++poging) {
    if (Proberen(bestand) == Uitslag::Vast) return true;
    // A signal may cut the pause short; the count of tries still ends the wait.
    const timespec pauze{0, kTussenpoos};
    nanosleep(&pauze, nullptr);
  }
  return Proberen(bestand) == Uitslag::Vast;
}
