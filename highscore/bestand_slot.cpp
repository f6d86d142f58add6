#include "highscore/bestand_slot.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "console/buiten_wachten.h"

namespace {

constexpr double kWachttijd = 3;      // seconds before the lock counts as not to be had
constexpr double kTussenpoos = 0.01;  // seconds between two tries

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
  // By the clock, not by a count of tries: a storm of harmless signals cuts no pause short, and
  // one that ends the game ends the wait at once.
  return console::Herhalen([bestand] { return Proberen(bestand) == Uitslag::Vast; }, kWachttijd,
                           kTussenpoos);
}
