// openat(2) of the test program itself, in front of the C library's: the calls of the game's
// code linked into it come here first. The kernel does the open, as the library would.
#undef _FORTIFY_SOURCE  // the header's inline openat would stand in the way of this one
#include "bij_openen.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdarg>

std::function<void(int map, const char* naam, int vlaggen)> BijOpenen;

extern "C" int openat(int map, const char* naam, int vlaggen, ...) {
  mode_t modus = 0;
  if ((vlaggen & O_CREAT) != 0 || (vlaggen & O_TMPFILE) == O_TMPFILE) {
    va_list argumenten;
    va_start(argumenten, vlaggen);
    modus = static_cast<mode_t>(va_arg(argumenten, unsigned int));
    va_end(argumenten);
  }
  if (BijOpenen) BijOpenen(map, naam, vlaggen);
  return static_cast<int>(syscall(SYS_openat, map, naam, vlaggen, modus));
}
