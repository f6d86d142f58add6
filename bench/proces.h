// What /proc tells of a running process: its CPU time, the bytes it wrote, its memory, its
// child, and whether it still runs.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>

namespace bench {

// The counters of a process at one moment.
struct Stand {
  std::chrono::steady_clock::time_point tijd;
  // On-CPU nanoseconds and the times a thread was put on a CPU (its wake-ups, and the rare
  // preemption), all threads together: the first and third fields of each thread's schedstat.
  std::uint64_t ns = 0;
  std::uint64_t keer = 0;
  std::uint64_t ticks = 0;  // user plus system time of /proc/PID/stat, in 1/CLK_TCK s
  std::uint64_t wchar = 0;  // bytes handed to write() and its kin, from /proc/PID/io
};
Stand Meet(pid_t pid);

// The peak resident memory (VmHWM) in MiB; 0 when the process is gone.
double PiekMib(pid_t pid);

// The process's own memory and its resident set in MiB, from smaps_rollup: Pss counts a page
// shared with other processes by this process's share of it, Rss counts it whole.
struct Geheugen {
  double pss = 0;
  double rss = 0;
};
Geheugen GeheugenVan(pid_t pid);

// Whether the process still runs; one that exited and waits to be reaped counts as gone.
bool Loopt(pid_t pid);

// The first child of a process, or 0 when it has none.
pid_t Kind(pid_t ouder);

}  // namespace bench
