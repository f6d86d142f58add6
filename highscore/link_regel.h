// Opening LANDWIJ.HS where someone else may have put a symbolic link in its place: the rule of
// the kernel's protected_symlinks, kept by the game itself.
#pragma once

#include <string>

// The file opened, and where it lies after every link: the directory (O_PATH) and the name in it.
struct GeopendeTabel {
  int bestand = -1;  // -1: not opened, errno says why
  int map = -1;      // the caller's to close
  std::string naam;
  bool alleenLezen = false;  // writing was refused (a read-only mount or file)
};

// Opens `naam` in the current directory for reading and writing (only for reading where writing
// is refused), creating it empty when missing, but never through a link it does not trust: a
// chain of links is followed only when every link of it belongs to the user running the game, to
// root, to the owner of the directory the link sits in, or to the owner of the file it ends at;
// another user's file with a second name (a hard link) is refused like such a link where the
// kernel lets anyone make one. Nothing is opened before the whole path is accepted; a FIFO opens
// without waiting. On failure errno is set: EACCES for a link refused, ENOENT for a link that
// leads nowhere.
GeopendeTabel OpenenVolgensLinkRegel(const char* naam);

// The file in which the kernel says whether it lets a user make a second name only of a file he
// owns or may read and write (its protected_hardlinks, "1" when it does); a test names a file of
// its own here to stand in for either setting.
extern const char* TweedeNamenInstelling;
