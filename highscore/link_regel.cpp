#include "highscore/link_regel.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>
#include <vector>

#include "highscore/eerste_regel.h"

namespace {

// Links followed on one path at most, as many as the kernel follows.
constexpr int kHoogstensLinks = 40;
// Tries to create the file when another program makes it at the same moment.
constexpr int kAanmaakPogingen = 3;
// O_NONBLOCK: a FIFO in the file's place opens at once instead of waiting for a writer.
constexpr int kVlaggen = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

int OpenBij(int map, const char* naam, int vlaggen, mode_t modus = 0) {
  int bestand;
  do {
    bestand = openat(map, naam, vlaggen, modus);
  } while (bestand < 0 && errno == EINTR);
  return bestand;
}

// Sets errno to `oorzaak` and gives false, or -1.
bool Fout(int oorzaak) {
  errno = oorzaak;
  return false;
}
int Geweigerd(int oorzaak) {
  errno = oorzaak;
  return -1;
}

// A descriptor that closes itself.
class Beschrijver {
 public:
  explicit Beschrijver(int nummer = -1) : fd_(nummer) {}
  ~Beschrijver() {
    if (fd_ >= 0) close(fd_);
  }
  Beschrijver(Beschrijver&& ander) noexcept : fd_(std::exchange(ander.fd_, -1)) {}
  Beschrijver& operator=(Beschrijver&& ander) noexcept {
    std::swap(fd_, ander.fd_);
    return *this;
  }
  Beschrijver(const Beschrijver&) = delete;
  Beschrijver& operator=(const Beschrijver&) = delete;
  int Nummer() const { return fd_; }
  int Loslaten() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// Where a path leads, every link on the way followed but nothing opened to read or write: the
// directory of the last step, the last name, and the thing it names (held by O_PATH), or none.
struct Doel {
  Beschrijver map;
  std::string naam;
  Beschrijver ding;  // no descriptor: nothing has that name
  struct stat st {};
};

// A link followed on the way: its owner and the owner of the directory it sits in.
struct Link {
  uid_t eigenaar;
  uid_t vanMap;
};

// Walks the path by hand, a name at a time, each held open itself (O_PATH, O_NOFOLLOW) so that
// what is looked at is what is used even when someone swaps a name meanwhile. Every link followed
// goes into `links`.
class Wandeling {
 public:
  std::vector<Link> links;

  // From the directory `map` along `pad`; false with errno set.
  bool Volgen(Beschrijver map, const std::string& pad, Doel& doel) {
    if (!pad.empty() && pad.front() == '/') {
      map = Beschrijver(OpenBij(AT_FDCWD, "/", O_PATH | O_DIRECTORY | O_CLOEXEC));
      if (map.Nummer() < 0) return false;
    }
    std::vector<std::string> namen;
    for (std::size_t begin = 0; begin <= pad.size();) {
      std::size_t eind = pad.find('/', begin);
      if (eind == std::string::npos) eind = pad.size();
      if (eind > begin) namen.push_back(pad.substr(begin, eind - begin));
      begin = eind + 1;
    }
    if (namen.empty()) namen.emplace_back(".");  // "/" itself, or a path of slashes
    for (std::size_t i = 0; i < namen.size(); ++i) {
      const bool laatste = i + 1 == namen.size();
      Doel stap;
      if (!Stap(std::move(map), namen[i], stap)) return false;
      if (laatste) {
        doel = std::move(stap);
        return true;
      }
      if (stap.ding.Nummer() < 0) return Fout(ENOENT);
      if (!S_ISDIR(stap.st.st_mode)) return Fout(ENOTDIR);
      map = std::move(stap.ding);
    }
    return true;
  }

 private:
  // One name in `map`, followed when it is a link.
  bool Stap(Beschrijver map, const std::string& naam, Doel& doel) {
    Beschrijver ding(OpenBij(map.Nummer(), naam.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (ding.Nummer() < 0) {
      if (errno != ENOENT) return false;
      doel.map = std::move(map);
      doel.naam = naam;
      return true;
    }
    struct stat st {};
    if (fstatat(ding.Nummer(), "", &st, AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (!S_ISLNK(st.st_mode)) {
      doel.map = std::move(map);
      doel.naam = naam;
      doel.ding = std::move(ding);
      doel.st = st;
      return true;
    }
    if (static_cast<int>(links.size()) == kHoogstensLinks) return Fout(ELOOP);
    struct stat map_st {};
    if (fstatat(map.Nummer(), "", &map_st, AT_EMPTY_PATH) != 0) return false;
    links.push_back({st.st_uid, map_st.st_uid});
    std::string inhoud(PATH_MAX, '\0');
    const ssize_t lengte = readlinkat(ding.Nummer(), "", inhoud.data(), inhoud.size());
    if (lengte < 0) return false;
    if (static_cast<std::size_t>(lengte) == inhoud.size()) return Fout(ENAMETOOLONG);
    inhoud.resize(static_cast<std::size_t>(lengte));
    // A relative target is taken from the link's own directory.
    return Volgen(std::move(map), inhoud, doel);
  }
};

// The file `doel` names opened to read and write, or only to read where writing is refused (a
// read-only mount or file), only when it is still the one looked at.
int Openen(Doel& doel, bool& alleenLezen) {
  Beschrijver bestand(
      OpenBij(doel.map.Nummer(), doel.naam.c_str(), O_RDWR | O_NOFOLLOW | kVlaggen));
  alleenLezen = bestand.Nummer() < 0 && (errno == EROFS || errno == EACCES || errno == EPERM);
  if (alleenLezen) {
    bestand = Beschrijver(
        OpenBij(doel.map.Nummer(), doel.naam.c_str(), O_RDONLY | O_NOFOLLOW | kVlaggen));
  }
  if (bestand.Nummer() < 0) return -1;
  struct stat st {};
  if (fstat(bestand.Nummer(), &st) != 0) return -1;
  if (st.st_dev != doel.st.st_dev || st.st_ino != doel.st.st_ino) {
    // Swapped since it was looked at: whatever lies there now was never accepted.
    return Geweigerd(EACCES);
  }
  return bestand.Loslaten();
}

// Whether the kernel lets a user make a second name only of a file he owns or may read and write
// (protected_hardlinks): then a second name gives nobody more than he had.
bool TweedeNamenBeschermd() {
  return EersteRegel(TweedeNamenInstelling) == "1";
}

}  // namespace

const char* TweedeNamenInstelling = "/proc/sys/fs/protected_hardlinks";

GeopendeTabel OpenenVolgensLinkRegel(const char* naam) {
  GeopendeTabel tabel;
  for (int poging = 0; poging < kAanmaakPogingen; ++poging) {
    Wandeling wandeling;
    Doel doel;
    if (!wandeling.Volgen(Beschrijver(OpenBij(AT_FDCWD, ".", O_PATH | O_DIRECTORY | O_CLOEXEC)),
                          naam, doel)) {
      return tabel;
    }
    if (doel.ding.Nummer() < 0) {
      // A link that leads nowhere is never followed to make a file.
      if (!wandeling.links.empty()) {
        errno = ENOENT;
        return tabel;
      }
      tabel.bestand = OpenBij(doel.map.Nummer(), doel.naam.c_str(),
                              O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | kVlaggen, 0666);
      if (tabel.bestand < 0 && errno == EEXIST) continue;  // made by someone else meanwhile
      if (tabel.bestand >= 0) tabel.map = doel.map.Loslaten();
      tabel.naam = doel.naam;
      return tabel;
    }
    const uid_t ik = geteuid();
    const uid_t eigenaar = doel.st.st_uid;
    // Every link of the chain is the user's own, root's, that of the owner of the directory it
    // sits in (who could put anything there), or that of the owner of the file it ends at.
    for (const Link& link : wandeling.links) {
      if (link.eigenaar != ik && link.eigenaar != 0 && link.eigenaar != link.vanMap &&
          link.eigenaar != eigenaar) {
        errno = EACCES;
        return tabel;
      }
    }
    // A second name of another user's file is a link as well, one that nothing shows, where
    // anyone could have made it.
    if (S_ISREG(doel.st.st_mode) && doel.st.st_nlink > 1 && eigenaar != ik &&
        !TweedeNamenBeschermd()) {
      errno = EACCES;
      return tabel;
    }
    tabel.bestand = Openen(doel, tabel.alleenLezen);
    if (tabel.bestand >= 0) {
      tabel.map = doel.map.Loslaten();
      tabel.naam = doel.naam;
    }
    return tabel;
  }
  errno = EEXIST;
  return tabel;
}
