#include "highscore/slot_bestand.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "highscore/eerste_regel.h"

namespace {

// Seconds after which a lock of another machine counts as left behind: a game holds it only
// while it reads or writes the ten rows.
constexpr std::int64_t kOuderdom = 60;

// Who a game is, as its file in the lock is named: the boot of the machine, the set of process
// numbers it lives in, its process number, the moment it started, which of its locks this is, and
// its machine's name for the person who looks.
struct Wie {
  std::string boot;
  std::string procesRuimte;
  long pid = 0;
  std::string begin;
  unsigned volgnummer = 0;
  std::string machine;
};

// The fields of /proc/<pid>/stat after the program's name: the state first.
std::vector<std::string> ProcesVelden(const std::string& pid) {
  const std::string stat = EersteRegel(("/proc/" + pid + "/stat").c_str());
  const std::size_t na = stat.rfind(')');
  if (na == std::string::npos) return {};
  return Woorden(stat.substr(na + 1));
}

constexpr std::size_t kBeginVeld = 19;  // the start time, counted from the state

std::string Zelf(const char* wat) {
  std::array<char, 128> inhoud{};
  const ssize_t lengte = readlink(wat, inhoud.data(), inhoud.size() - 1);
  return lengte > 0 ? std::string(inhoud.data(), static_cast<std::size_t>(lengte)) : "?";
}

std::string Naam(const Wie& wie) {
  return wie.boot + "_" + wie.procesRuimte + "_" + std::to_string(wie.pid) + "_" + wie.begin + "_" +
         std::to_string(wie.volgnummer) + "_" + wie.machine;
}

Wie Ik() {
  static unsigned volgnummer = 0;
  Wie ik;
  ik.boot = EersteRegel("/proc/sys/kernel/random/boot_id");
  if (ik.boot.empty()) ik.boot = "?";
  ik.procesRuimte = Zelf("/proc/self/ns/pid");
  for (char& teken : ik.procesRuimte) {
    if (teken == '_' || teken == '/') teken = '-';
  }
  ik.pid = getpid();
  const std::vector<std::string> velden = ProcesVelden("self");
  ik.begin = velden.size() > kBeginVeld ? velden[kBeginVeld] : "?";
  ik.volgnummer = ++volgnummer;
  std::array<char, 65> machine{};
  gethostname(machine.data(), machine.size() - 1);
  ik.machine = machine.data();
  for (char& teken : ik.machine) {
    if (teken == '/') teken = '-';
  }
  return ik;
}

// The game a file in the lock is named after; false for a name of no game.
bool Lees(const std::string& naam, Wie& wie) {
  std::vector<std::string> delen;
  std::size_t begin = 0;
  for (int i = 0; i < 5; ++i) {
    const std::size_t eind = naam.find('_', begin);
    if (eind == std::string::npos) return false;
    delen.push_back(naam.substr(begin, eind - begin));
    begin = eind + 1;
  }
  wie.boot = delen[0];
  wie.procesRuimte = delen[1];
  wie.begin = delen[3];
  try {
    wie.pid = std::stol(delen[2]);
  } catch (const std::exception&) {
    return false;
  }
  return wie.pid > 0;
}

// Whether the game that holds a lock with this file is gone. On this machine and among these
// process numbers that is known: its process ended (or is a zombie), or its number now belongs to
// a process that started at another moment. Otherwise only the age of the file tells, measured by
// the clock of the file system against `nu`, the moment this game's own file was made there.
bool Verlaten(const std::string& naam, const struct stat& st, const timespec& nu, const Wie& ik) {
  Wie wie;
  if (Lees(naam, wie) && wie.boot == ik.boot && ik.boot != "?" &&
      wie.procesRuimte == ik.procesRuimte && ik.procesRuimte != "?") {
    if (kill(static_cast<pid_t>(wie.pid), 0) != 0 && errno == ESRCH) return true;
    const std::vector<std::string> velden = ProcesVelden(std::to_string(wie.pid));
    if (velden.size() <= kBeginVeld) return false;  // alive, and not ours to look into
    return velden[0] == "Z" || velden[0] == "X" || velden[kBeginVeld] != wie.begin;
  }
  return nu.tv_sec - st.st_mtim.tv_sec > kOuderdom;
}

// What clearing the lock found.
enum class Opgeruimd {
  Vrij,     // no live game's file in it: it may be taken now
  Bezet,    // a live game's file is in it
  Blijvend  // it stands empty but may not be removed (another user's, in a sticky directory)
};

// Clears the files of games that are gone from the lock `slot`, each by its own name, so that
// a live game's file is never touched; a file another game cleared first is as good as cleared.
// Then the lock itself, only while it is empty: a lock just taken by another game stays, and a
// server that renames only onto a free name can take the next one.
Opgeruimd Opruimen(int map, const std::string& slot, const timespec& nu, const Wie& ik) {
  const int slotMap = openat(map, slot.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (slotMap < 0) return errno == ENOENT ? Opgeruimd::Vrij : Opgeruimd::Bezet;
  DIR* lijst = fdopendir(slotMap);
  if (lijst == nullptr) {
    close(slotMap);
    return Opgeruimd::Bezet;
  }
  bool vrij = true;
  while (const dirent* ingang = readdir(lijst)) {
    const std::string naam = ingang->d_name;
    if (naam == "." || naam == "..") continue;
    struct stat st {};
    if (fstatat(slotMap, naam.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!Verlaten(naam, st, nu, ik) || (unlinkat(slotMap, naam.c_str(), 0) != 0 && errno != ENOENT))
      vrij = false;
  }
  closedir(lijst);
  if (!vrij) return Opgeruimd::Bezet;
  if (unlinkat(map, slot.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT) return Opgeruimd::Vrij;
  return errno == EPERM || errno == EACCES ? Opgeruimd::Blijvend : Opgeruimd::Bezet;
}

// The lock held: the table's directory, the lock's name, its own directory and file in it.
struct Gehouden {
  int map = -1;
  std::string slot;
  int eigen = -1;
  std::string bestand;
};
Gehouden gehouden;

// Removes this game's directory and file that did not become the lock.
void Weghalen(int map, const std::string& tijdelijk, int eigen, const std::string& bestand) {
  unlinkat(eigen, bestand.c_str(), 0);
  close(eigen);
  unlinkat(map, tijdelijk.c_str(), AT_REMOVEDIR);
}

// Whether the rename of this game's directory `eigen` onto the lock `slot` made the lock ours:
// it said so, or, where a network mount sent the rename twice and reports the second's failure,
// what lies under the lock's name is this game's directory. Else errno tells why not.
bool Hernoemd(int map, const std::string& tijdelijk, int eigen, const std::string& slot) {
  if (renameat(map, tijdelijk.c_str(), map, slot.c_str()) == 0) return true;
  const int oorzaak = errno;
  struct stat eigenSt {};
  struct stat slotSt {};
  const bool onsNu = fstat(eigen, &eigenSt) == 0 &&
                     fstatat(map, slot.c_str(), &slotSt, AT_SYMLINK_NOFOLLOW) == 0 &&
                     eigenSt.st_dev == slotSt.st_dev && eigenSt.st_ino == slotSt.st_ino;
  errno = oorzaak;
  return onsNu;
}

// This game's directory beside the table, named after the game, with its file in it; its
// descriptor, or -1 when the directory may not be written. `gemaakt` is when the server made the
// file, by the server's clock.
int EigenMapMaken(int map, const std::string& tijdelijk, const std::string& bestand,
                  timespec& gemaakt) {
  if (mkdirat(map, tijdelijk.c_str(), 0700) != 0) return -1;
  const int eigen = openat(map, tijdelijk.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (eigen < 0) {
    unlinkat(map, tijdelijk.c_str(), AT_REMOVEDIR);
    return -1;
  }
  // Open to every player, so that any of them can clear it once its maker is gone.
  fchmod(eigen, 0777);
  const int merk =
      openat(eigen, bestand.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0444);
  struct stat st {};
  const bool gelukt = merk >= 0 && fstat(merk, &st) == 0;
  if (merk >= 0) close(merk);
  if (!gelukt) {
    Weghalen(map, tijdelijk, eigen, bestand);
    return -1;
  }
  gemaakt = st.st_mtim;
  return eigen;
}

}  // namespace

SlotBestandUitslag SlotBestandNemen(int map, const std::string& naam) {
  if (gehouden.eigen >= 0) return SlotBestandUitslag::Vast;
  const Wie ik = Ik();
  const std::string slot = naam + ".lock";
  const std::string bestand = Naam(ik);
  // Named after the game, which no game of another machine is: two machines' games with one
  // process number do not meet here.
  const std::string tijdelijk = slot + "." + bestand;
  timespec nu{};
  const int eigen = EigenMapMaken(map, tijdelijk, bestand, nu);
  if (eigen < 0) return SlotBestandUitslag::Onmogelijk;
  // The errors of a refused rename differ by file system (EEXIST, ENOTEMPTY; EPERM from sshfs,
  // EACCES or EPERM in a sticky directory): what stands under the lock's name tells whether
  // another game's lock was in the way.
  for (int poging = 0; poging < 3; ++poging) {
    if (Hernoemd(map, tijdelijk, eigen, slot)) {
      gehouden = {map, slot, eigen, bestand};
      return SlotBestandUitslag::Vast;
    }
    struct stat slotSt {};
    if (fstatat(map, slot.c_str(), &slotSt, AT_SYMLINK_NOFOLLOW) != 0) continue;
    const Opgeruimd opgeruimd = Opruimen(map, slot, nu, ik);
    if (opgeruimd == Opgeruimd::Vrij) continue;
    Weghalen(map, tijdelijk, eigen, bestand);
    return opgeruimd == Opgeruimd::Bezet ? SlotBestandUitslag::Bezet
                                         : SlotBestandUitslag::Onmogelijk;
  }
  // Refused while nothing stood in the way, or the lock came back at each try.
  Weghalen(map, tijdelijk, eigen, bestand);
  struct stat slotSt {};
  return fstatat(map, slot.c_str(), &slotSt, AT_SYMLINK_NOFOLLOW) == 0
             ? SlotBestandUitslag::Bezet
             : SlotBestandUitslag::Onmogelijk;
}

void SlotBestandLoslaten() {
  if (gehouden.eigen < 0) return;
  // This game's file by its own name: should the lock have been cleared as left behind meanwhile,
  // the file of the game that holds it now stays.
  unlinkat(gehouden.eigen, gehouden.bestand.c_str(), 0);
  close(gehouden.eigen);
  // Only while it is empty: another game's lock in its place stays.
  unlinkat(gehouden.map, gehouden.slot.c_str(), AT_REMOVEDIR);
  gehouden = {};
}
