/*
 * Reads and creates whole files through POSIX descriptors, each owned by a small guard that closes
 * it on every return path. Creating goes in a fixed order: write the contents, sync the file, then
 * sync the directory that names it. A failed write or sync removes the new file, so no half-filled
 * file is left under that name.
 */
#include "server/bestanden.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace {

// Closes the descriptor when it goes.
struct Open {
  int fd;
  ~Open() {
    if (fd >= 0) close(fd);
  }
};

// write may take only part of the data, so the loop goes on from the first byte not yet taken; an
// interrupted call is simply repeated.
bool AllesSchrijven(int fd, const std::string& inhoud) {
  std::size_t geschreven = 0;
  while (geschreven < inhoud.size()) {
    const ssize_t deel = write(fd, inhoud.data() + geschreven, inhoud.size() - geschreven);
    if (deel < 0 && errno == EINTR) continue;
    if (deel <= 0) return false;
    geschreven += static_cast<std::size_t>(deel);
  }
  return true;
}

// "a/b/klas" gives "a/b"; a bare file name gives the current directory.
std::string MapVan(const std::string& pad) {
  const std::size_t streep = pad.rfind('/');
  return streep == std::string::npos ? "." : pad.substr(0, streep);
}

}  // namespace

std::optional<std::string> BestandLezen(const std::string& pad, std::size_t grootste) {
  // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link.
  const Open bestand{open(pad.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)};
  if (bestand.fd < 0) return std::nullopt;
  std::string inhoud;
  char blok[4096];
  for (;;) {
    const ssize_t deel = read(bestand.fd, blok, sizeof blok);
    if (deel < 0 && errno == EINTR) continue;
    if (deel < 0) return std::nullopt;
    if (deel == 0) return inhoud;
    inhoud.append(blok, static_cast<std::size_t>(deel));
    // The size is tested after every block, so at most one block beyond the limit is held in
    // memory.
    if (inhoud.size() > grootste) return std::nullopt;
  }
}

bool BestandMaken(const std::string& pad, const std::string& inhoud) {
  // With O_EXCL an existing file makes the open fail, so it is never overwritten, and the unlink
  // below can only hit a file made here.
  const Open bestand{open(pad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)};
  if (bestand.fd < 0) return false;
  if (!AllesSchrijven(bestand.fd, inhoud) || fsync(bestand.fd) != 0) {
    unlink(pad.c_str());
    return false;
  }
  MapVastleggen(MapVan(pad));
  return true;
}

void MapVastleggen(const std::string& map) {
  const Open m{open(map.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (m.fd >= 0) fsync(m.fd);
}
