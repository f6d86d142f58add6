// Work that runs on the game's shared state in a child process of its own: the game's state, its
// machine and its current directory are each process's, so replays run side by side, and a
// replay that runs away or breaks is ended without touching the server.
#pragma once

#include <functional>
#include <optional>
#include <string>

struct KindGrenzen {
  int cpuSeconden = 2;           // the child's processor time, then the system ends it
  int wandMilliseconden = 8000;  // the time on the clock, then the server ends it
};

// The text that `werk` gives in the child; nothing when the child could not start, died, or ran
// past a limit (it is then ended and waited for).
std::optional<std::string> InKind(const std::function<std::string()>& werk,
                                  const KindGrenzen& grenzen = {});
