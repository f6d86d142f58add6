// Opening LANDWIJ.HS where someone else may have put a symbolic link in its place: the rule of
// the kernel's protected_symlinks, kept by the game itself.
#pragma once

// Opens `naam` in the current directory for reading and writing, creating it empty when
// missing, but never through a link: a chain of links is followed only when every link of it
// belongs to the user running the game or to the owner of the file it ends at, and another
// user's file with a second name (a hard link) is refused like such a link. Nothing is opened
// to write before the whole path is accepted; a FIFO opens without waiting. Gives the
// descriptor, or -1 with errno set: EACCES for a link refused, ENOENT for a link that leads
// nowhere.
int OpenenVolgensLinkRegel(const char* naam);
