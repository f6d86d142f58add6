#include "highscore/link_regel.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

constexpr int kVlaggen = O_CLOEXEC | O_NOCTTY;

int Open(const char* pad, int vlaggen, mode_t modus = 0) {
  int bestand;
  do {
    bestand = open(pad, vlaggen, modus);
  } while (bestand < 0 && errno == EINTR);
  return bestand;
}

// Gives `fout` as errno and -1, after closing `bestand` when it is open.
int Fout(int fout, int bestand = -1) {
  if (bestand >= 0) close(bestand);
  errno = fout;
  return -1;
}

// The link `naam`, held open itself, so that its owner and its target are read from the same
// link even when someone swaps it meanwhile; then the file it leads to, never created.
int LinkVolgen(const char* naam) {
  const int link = Open(naam, O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (link < 0) return -1;
  struct stat vanLink {};
  std::string doel(PATH_MAX, '\0');
  ssize_t lengte = -1;
  if (fstatat(link, "", &vanLink, AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW) == 0) {
    // Something other than a link has taken its place since the first open.
    if (!S_ISLNK(vanLink.st_mode)) return Fout(EACCES, link);
    lengte = readlinkat(link, "", doel.data(), doel.size());
  }
  const int oorzaak = errno;
  close(link);
  if (lengte < 0) return Fout(oorzaak);
  if (static_cast<std::size_t>(lengte) == doel.size()) return Fout(ENAMETOOLONG);
  doel.resize(static_cast<std::size_t>(lengte));

  // The link lies in the current directory, so a relative target is taken from there too.
  const int bestand = Open(doel.c_str(), O_RDWR | kVlaggen);
  if (bestand < 0) return -1;
  struct stat vanDoel {};
  if (fstat(bestand, &vanDoel) != 0) return Fout(errno, bestand);
  if (vanLink.st_uid != geteuid() && vanLink.st_uid != vanDoel.st_uid) {
    return Fout(EACCES, bestand);
  }
  return bestand;
}

}  // namespace

int OpenenVolgensLinkRegel(const char* naam) {
  // O_NOFOLLOW: a link in the name's place fails with ELOOP instead of being followed, also one
  // that leads nowhere, which O_CREAT would otherwise make a file for.
  const int bestand = Open(naam, O_RDWR | O_CREAT | O_NOFOLLOW | kVlaggen, 0666);
  if (bestand >= 0 || errno != ELOOP) return bestand;
  return LinkVolgen(naam);
}
