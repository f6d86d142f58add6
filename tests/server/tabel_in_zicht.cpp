/*
 * Holds an exclusive flock on a file while an inotify watch on the same file gathers what happens
 * to it. The constructor sets up both, and Wacht adds incoming event bits to gezien_ until a
 * wanted one is there. Loslaten gives up only the lock, so waiting still works afterwards. KindVan
 * stands apart and searches /proc for a child process.
 */
#include "tabel_in_zicht.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

std::int64_t Milliseconden() {
  timespec nu{};
  clock_gettime(CLOCK_MONOTONIC, &nu);
  return static_cast<std::int64_t>(nu.tv_sec) * 1000 + nu.tv_nsec / 1'000'000;
}

}  // namespace

TabelInZicht::TabelInZicht(const std::string& pad) {
  // Read only: this process's own closing is no IN_CLOSE_WRITE, and its open comes before the
  // watch.
  bestand_ = open(pad.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
  zicht_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  // flock blocks without a time limit while another process holds the lock.
  if (bestand_ < 0 || flock(bestand_, LOCK_EX) != 0 || zicht_ < 0 ||
      inotify_add_watch(zicht_, pad.c_str(), IN_OPEN | IN_MODIFY | IN_CLOSE_WRITE) < 0) {
    throw std::runtime_error("cannot hold and watch " + pad);
  }
}

TabelInZicht::~TabelInZicht() {
  Loslaten();
  if (zicht_ >= 0) close(zicht_);
}

void TabelInZicht::Loslaten() {
  if (bestand_ >= 0) close(bestand_);
  bestand_ = -1;
}

// Bits in gezien_ are never cleared, so a second wait for the same event returns true at once;
// with several bits in `wat`, one is enough.
bool TabelInZicht::Wacht(std::uint32_t wat, int ms) {
  const std::int64_t deadline = Milliseconden() + ms;
  while ((gezien_ & wat) == 0) {
    const std::int64_t rest = deadline - Milliseconden();
    pollfd p{zicht_, POLLIN, 0};
    if (rest <= 0 || (poll(&p, 1, static_cast<int>(rest)) < 0 && errno != EINTR)) return false;
    alignas(inotify_event) char blok[4096];
    const ssize_t lengte = read(zicht_, blok, sizeof blok);
    // With nothing to read, the non-blocking read gives -1 and this loop is skipped.
    for (ssize_t i = 0; i < lengte;) {
      const auto* gebeurtenis = reinterpret_cast<const inotify_event*>(blok + i);
      gezien_ |= gebeurtenis->mask;
      i += static_cast<ssize_t>(sizeof(inotify_event) + gebeurtenis->len);
    }
  }
  return true;
}

pid_t KindVan(pid_t ouder) {
  DIR* proc = opendir("/proc");
  pid_t kind = -1;
  while (const dirent* ingang = proc != nullptr ? readdir(proc) : nullptr) {
    const long pid = std::strtol(ingang->d_name, nullptr, 10);
    if (pid <= 0) continue;
    std::ifstream stat("/proc/" + std::string(ingang->d_name) + "/stat");
    std::string tekst((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // After the program's name in parentheses: its state, then its parent.
    std::istringstream velden(tekst.substr(tekst.rfind(')') + 1));
    std::string staat;
    long zijnOuder = 0;
    if (velden >> staat >> zijnOuder && zijnOuder == ouder) kind = static_cast<pid_t>(pid);
  }
  if (proc != nullptr) closedir(proc);
  return kind;
}
