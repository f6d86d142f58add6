/*
 * Runs a function in a forked child and brings its text back through a pipe. InKind forks; the
 * child limits itself, does the work, writes the text and exits, while the parent reads until the
 * pipe closes or the deadline passes. The text counts only if the child was in time and exited
 * with status 0. In each of those cases the child is waited for, so no zombie process stays
 * behind.
 */
#include "server/kind.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace {

// A monotonic clock, so setting the system's time does not move a deadline.
std::int64_t Milliseconden() {
  timespec nu{};
  clock_gettime(CLOCK_MONOTONIC, &nu);
  return static_cast<std::int64_t>(nu.tv_sec) * 1000 + nu.tv_nsec / 1'000'000;
}

// Ends with _exit on every path: the child must not return into its copy of the server's code, nor
// flush stdio buffers or run exit handlers inherited from the parent.
[[noreturn]] void Kind(int uit, const std::function<std::string()>& werk, int cpu) {
  // At the soft limit the system sends SIGXCPU, at the hard limit one second later SIGKILL; the
  // default of 2 gives 2 and 3 seconds.
  const rlimit grens{static_cast<rlim_t>(cpu), static_cast<rlim_t>(cpu + 1)};
  setrlimit(RLIMIT_CPU, &grens);
  // A replay that breaks leaves no image of the server's memory behind.
  const rlimit geenKern{0, 0};
  setrlimit(RLIMIT_CORE, &geenKern);
  std::string tekst;
  try {
    tekst = werk();
  } catch (...) {
    _exit(3);
  }
  const char* rest = tekst.data();
  std::size_t over = tekst.size();
  while (over > 0) {
    const ssize_t deel = write(uit, rest, over);
    if (deel < 0 && errno == EINTR) continue;
    if (deel <= 0) _exit(4);
    rest += deel;
    over -= static_cast<std::size_t>(deel);
  }
  _exit(0);
}

// Reads the child's answer until it closes its end or the deadline passes; false at the deadline.
bool LeesTot(int in, std::int64_t deadline, std::string& tekst) {
  for (;;) {
    // The time left is worked out anew each round, so a child that sends a few bytes at a time
    // cannot stretch the deadline.
    const std::int64_t rest = deadline - Milliseconden();
    if (rest <= 0) return false;
    pollfd p{in, POLLIN, 0};
    const int klaar = poll(&p, 1, static_cast<int>(rest));
    if (klaar < 0 && errno == EINTR) continue;
    if (klaar <= 0) return false;
    char blok[4096];
    const ssize_t deel = read(in, blok, sizeof blok);
    if (deel < 0 && errno == EINTR) continue;
    if (deel <= 0) return true;
    tekst.append(blok, static_cast<std::size_t>(deel));
  }
}

}  // namespace

std::optional<std::string> InKind(const std::function<std::string()>& werk,
                                  const KindGrenzen& grenzen) {
  int pijp[2];
  if (pipe2(pijp, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t kind = fork();
  if (kind < 0) {
    close(pijp[0]);
    close(pijp[1]);
    return std::nullopt;
  }
  if (kind == 0) {
    close(pijp[0]);
    Kind(pijp[1], werk, grenzen.cpuSeconden);
  }
  // The parent has to close its own writing end: while that is open, read would not report the end
  // of the text and each call would last until the deadline.
  close(pijp[1]);
  std::string tekst;
  const bool opTijd = LeesTot(pijp[0], Milliseconden() + grenzen.wandMilliseconden, tekst);
  close(pijp[0]);
  // The kill comes before the wait, or waitpid would hang on a child that is still running.
  if (!opTijd) kill(kind, SIGKILL);
  int status = 0;
  while (waitpid(kind, &status, 0) < 0 && errno == EINTR) {
  }
  // Text from a child that failed halfway is dropped, even if part of it arrived.
  if (!opTijd || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return tekst;
}
