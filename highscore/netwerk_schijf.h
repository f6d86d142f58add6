// Files on a file system that other machines share (a network mount, or FUSE, which may be one):
// there flock and record locks may hold only on the machine that asks, and the kernel's page and
// attribute caches may hold what another machine has since overwritten.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

// Whether the open file `bestand` lies on such a file system.
bool OpNetwerkSchijf(int bestand);

// Whether the mount of the open file `bestand` keeps a cache that no read can pass: SMB mounted
// with cache=loose, whose client neither asks the server on open nor takes O_DIRECT.
bool LosseCache(int bestand);

// The same by the text of /proc/self/mountinfo, for the mount of the device `apparaat`.
bool LosseCacheVolgens(const std::string& mountinfo, dev_t apparaat);

// Reads the first `lengte` bytes (at most 4096) of the open file `bestand` (fewer at its end) as
// the server holds them: from the file opened again, which makes NFS and SMB ask the server, with
// O_DIRECT where the file system takes it, so that the read passes the page cache and the size
// cached with it, to the end of the file. Gives the bytes read, or -1 with errno; `zonderCache`
// tells whether the read passed the caches.
ssize_t ServerLezen(int bestand, unsigned char* bytes, std::size_t lengte, bool& zonderCache);
