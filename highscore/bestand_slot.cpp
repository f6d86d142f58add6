#include "highscore/bestand_slot.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>

#include "console/buiten_wachten.h"
#include "console/gedeeld_slot.h"
#include "highscore/netwerk_schijf.h"
#include "highscore/slot_bestand.h"

namespace {

constexpr double kWachttijd = 3;      // seconds before the lock counts as not to be had
constexpr double kTussenpoos = 0.01;  // seconds between two tries

bool geenSlot = false;  // the last try found no lock of any kind, not even a lock file

enum class Uitslag {
  Vast,   // the lock is ours, or none can be had here
  Bezet,  // another game holds it
};

// Where the file system has no lock of its own, the lock file beside the table.
Uitslag SlotBestand(int map, const std::string& naam) {
  switch (SlotBestandNemen(map, naam)) {
    case SlotBestandUitslag::Vast:
      return Uitslag::Vast;
    case SlotBestandUitslag::Bezet:
      return Uitslag::Bezet;
    case SlotBestandUitslag::Onmogelijk:
      break;
  }
  geenSlot = true;
  return Uitslag::Vast;
}

// The lock on the whole file the POSIX way, for a file system without flock: a read lock on a
// file that may only be read.
Uitslag RecordSlot(int bestand, int map, const std::string& naam) {
  struct flock slot {};
  slot.l_type = (fcntl(bestand, F_GETFL) & O_ACCMODE) == O_RDONLY ? F_RDLCK : F_WRLCK;
  slot.l_whence = SEEK_SET;  // from offset 0 to the end, whatever the length
  if (fcntl(bestand, F_SETLK, &slot) == 0) return Uitslag::Vast;
  if (errno == EACCES || errno == EAGAIN || errno == EINTR) return Uitslag::Bezet;
  return SlotBestand(map, naam);
}

// The lock of this machine: flock, else a record lock, else the lock file.
Uitslag EigenSlot(int bestand, int map, const std::string& naam) {
  if (flock(bestand, LOCK_EX | LOCK_NB) == 0) return Uitslag::Vast;
  if (errno == EWOULDBLOCK || errno == EINTR) return Uitslag::Bezet;
  return RecordSlot(bestand, map, naam);
}

// One try without waiting. Where other machines share the file system, the locks of the kernel
// may hold only among the games of this machine, so the lock file, which the server makes or
// refuses in one step, is taken as well: this machine's games queue at the first, the machines
// at the second.
Uitslag Proberen(int bestand, int map, const std::string& naam) {
  geenSlot = false;
  const Uitslag hier = EigenSlot(bestand, map, naam);
  if (hier != Uitslag::Vast || geenSlot || !OpNetwerkSchijf(bestand)) return hier;
  return SlotBestand(map, naam);
}

}  // namespace

bool ZonderSlot() {
  return geenSlot;
}

bool Vergrendelen(int bestand, int map, const std::string& naam) {
  // By the clock, not by a count of tries: a storm of harmless signals cuts no pause short, and
  // one that ends the game ends the wait at once.
  // The device's lock over the other windows of a browser comes with it, once the file's is ours.
  return console::Herhalen(
      [bestand, map, &naam] {
        return Proberen(bestand, map, naam) == Uitslag::Vast && console::GedeeldSlotNemen();
      },
      kWachttijd, kTussenpoos);
}

void Ontgrendelen() {
  SlotBestandLoslaten();
  console::GedeeldSlotLoslaten();
}
