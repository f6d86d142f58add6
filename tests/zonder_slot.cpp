// A file system without locks, as some network mounts are: loaded with LD_PRELOAD, flock fails
// with ENOLCK and every record lock of fcntl with EINVAL, and each read of a file named LANDWIJ.HS
// comes back a random 0 to ZONDER_SLOT_MS milliseconds late (the answer of a slow server: the
// bytes are those of the moment it read them). Other calls go on as they were.
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <string.h>
#include <sys/file.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

template <typename Functie>
Functie Echt(const char* naam) {
  return reinterpret_cast<Functie>(dlsym(RTLD_NEXT, naam));
}

bool IsTabel(int fd) {
  char pad[64];
  std::snprintf(pad, sizeof pad, "/proc/self/fd/%d", fd);
  char doel[4096];
  const ssize_t lengte = readlink(pad, doel, sizeof doel - 1);
  if (lengte < 0) return false;
  doel[lengte] = '\0';
  const char* naam = strrchr(doel, '/');
  return naam != nullptr && strcmp(naam + 1, "LANDWIJ.HS") == 0;
}

void Vertragen(int fd) {
  const int oorzaak = errno;  // of the read itself, for its caller
  const char* ms = std::getenv("ZONDER_SLOT_MS");
  const long hoogstens = ms != nullptr ? std::atol(ms) : 0;
  if (hoogstens <= 0 || !IsTabel(fd)) {
    errno = oorzaak;
    return;
  }
  static unsigned zaad = static_cast<unsigned>(getpid());
  const long micro = static_cast<long>(rand_r(&zaad) % (hoogstens * 1000 + 1));
  const timespec pauze{micro / 1'000'000, micro % 1'000'000 * 1000};
  nanosleep(&pauze, nullptr);
  errno = oorzaak;
}

}  // namespace

extern "C" {

int flock(int, int) {
  errno = ENOLCK;
  return -1;
}

int fcntl(int fd, int opdracht, ...) {
  va_list argumenten;
  va_start(argumenten, opdracht);
  void* argument = va_arg(argumenten, void*);
  va_end(argumenten);
  switch (opdracht) {
    case F_SETLK:
    case F_SETLKW:
    case F_GETLK:
    case F_OFD_SETLK:
    case F_OFD_SETLKW:
    case F_OFD_GETLK:
      errno = EINVAL;
      return -1;
    default:
      return Echt<int (*)(int, int, ...)>("fcntl")(fd, opdracht, argument);
  }
}

ssize_t read(int fd, void* buffer, size_t lengte) {
  const ssize_t gelezen = Echt<ssize_t (*)(int, void*, size_t)>("read")(fd, buffer, lengte);
  Vertragen(fd);
  return gelezen;
}

ssize_t pread(int fd, void* buffer, size_t lengte, off_t waar) {
  const ssize_t gelezen =
      Echt<ssize_t (*)(int, void*, size_t, off_t)>("pread")(fd, buffer, lengte, waar);
  Vertragen(fd);
  return gelezen;
}

ssize_t pread64(int fd, void* buffer, size_t lengte, off_t waar) {
  return pread(fd, buffer, lengte, waar);
}

}  // extern "C"
