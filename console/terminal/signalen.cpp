#include "console/terminal/signalen.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "console/buiten_wachten.h"

namespace console {
namespace {

constexpr int kEinde[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kMelden[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};
constexpr int kCrash[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

static_assert(std::atomic<bool>::is_always_lock_free, "the handlers need lock-free flags");

// What the handlers share with the game. Set up before any handler is installed.
std::atomic<bool> gekomen[NSIG];  // per signal: it came and was not looked at yet
int pijp[2] = {-1, -1};           // the self-pipe: a byte per signal wakes poll()
int terminal = -1;                // for the crash handler
termios modi{};
char herstel[512];
std::size_t herstelLengte = 0;

// The state before we took over, put back at the end.
struct sigaction oud[NSIG];
bool genomen[NSIG];
stack_t oudeStapel{};
bool eigenStapel = false;
// A crash by stack overflow has no stack left for its handler: it runs on this one.
alignas(16) char stapel[64 * 1024];

void Noteer(int signaal) {
  const int fout = errno;
  gekomen[signaal].store(true);
  const char byte = 0;
  // A full pipe already wakes the game; the flag holds the signal.
  [[maybe_unused]] const ssize_t geschreven = write(pijp[1], &byte, 1);
  errno = fout;
}

// The disposition is already back to the default (SA_RESETHAND): once the terminal is restored,
// the signal raised here is acted on as the handler returns.
void Crash(int signaal) {
  tcsetattr(terminal, TCSANOW, &modi);
  [[maybe_unused]] const ssize_t geschreven = write(terminal, herstel, herstelLengte);
  raise(signaal);
}

void Neem(int signaal, void (*handler)(int), int vlaggen) {
  struct sigaction nieuw {};
  nieuw.sa_handler = handler;
  sigemptyset(&nieuw.sa_mask);
  nieuw.sa_flags = vlaggen;
  if (sigaction(signaal, &nieuw, &oud[signaal]) == 0) genomen[signaal] = true;
}

bool Genegeerd(int signaal) {
  struct sigaction nu {};
  sigaction(signaal, nullptr, &nu);
  return nu.sa_handler == SIG_IGN;
}

// The lock wait's pause: woken by a signal, and by the terminal hanging up.
void RustTot(std::int64_t tot) {
  bool gewekt = false;
  for (;;) {
    for (int signaal : kEinde) {
      if (gekomen[signaal].load()) throw Beeindigd{signaal};
    }
    const std::int64_t nu = Monotoon();
    if (nu >= tot) break;
    const std::int64_t rest = tot - nu;
    const timespec tijd{static_cast<time_t>(rest / 1'000'000'000),
                        static_cast<long>(rest % 1'000'000'000)};
    // The terminal's hang-up reports itself without being asked: its input is left for the game.
    // Before the terminal is taken its descriptor is -1.
    pollfd wekkers[2] = {{pijp[0], POLLIN, 0}, {terminal, 0, 0}};
    if (ppoll(wekkers, 2, &tijd, nullptr) <= 0) continue;
    if ((wekkers[1].revents & (POLLHUP | POLLERR)) != 0) throw Beeindigd{SIGHUP};
    if (wekkers[0].revents != 0) {
      char blok[64];
      while (read(pijp[0], blok, sizeof blok) > 0) {
      }
      gewekt = true;
    }
  }
  // The other signals stay noted; the terminal's next sleep is woken to act on them.
  if (gewekt) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t geschreven = write(pijp[1], &byte, 1);
  }
}

}  // namespace

Signalen::Signalen() {
  if (pipe2(pijp, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("no pipe for signals");
  for (auto& vlag : gekomen) vlag.store(false);
  std::fill(std::begin(genomen), std::end(genomen), false);
  for (int signaal : kMelden) {
    // What the player's shell chose to ignore (nohup, a job without job control) stays ignored.
    if (signaal != SIGCONT && signaal != SIGWINCH && Genegeerd(signaal)) continue;
    Neem(signaal, Noteer, SA_RESTART);
  }
  RustMet(RustTot);
}

void Signalen::BijCrash(int fd, const termios& terminalModi, const std::string& herstelBytes) {
  terminal = fd;
  modi = terminalModi;
  herstelLengte = std::min(herstelBytes.size(), sizeof herstel);
  std::memcpy(herstel, herstelBytes.data(), herstelLengte);
  stack_t nieuw{};
  nieuw.ss_sp = stapel;
  nieuw.ss_size = sizeof stapel;
  eigenStapel = sigaltstack(&nieuw, &oudeStapel) == 0;
  for (int signaal : kCrash) Neem(signaal, Crash, SA_RESETHAND | (eigenStapel ? SA_ONSTACK : 0));
}

Signalen::~Signalen() {
  RustMet(nullptr);
  for (int signaal = 1; signaal < NSIG; ++signaal) {
    if (genomen[signaal]) sigaction(signaal, &oud[signaal], nullptr);
  }
  if (eigenStapel) sigaltstack(&oudeStapel, nullptr);
  eigenStapel = false;
  close(pijp[0]);
  close(pijp[1]);
  pijp[0] = pijp[1] = -1;
  terminal = -1;
}

int Signalen::Wekker() const {
  return pijp[0];
}

Ontvangen Signalen::Ophalen() {
  char blok[64];
  while (read(pijp[0], blok, sizeof blok) > 0) {
  }
  Ontvangen ontvangen;
  for (int signaal : kEinde) {
    if (gekomen[signaal].exchange(false) && ontvangen.einde == 0) ontvangen.einde = signaal;
  }
  ontvangen.stoppen = gekomen[SIGTSTP].exchange(false);
  ontvangen.verder = gekomen[SIGCONT].exchange(false);
  ontvangen.grootte = gekomen[SIGWINCH].exchange(false);
  return ontvangen;
}

void Signalen::Stoppen() {
  struct sigaction standaard {
  }, eigen{};
  standaard.sa_handler = SIG_DFL;
  sigemptyset(&standaard.sa_mask);
  sigaction(SIGTSTP, &standaard, &eigen);
  kill(getpid(), SIGTSTP);
  sigaction(SIGTSTP, &eigen, nullptr);
  // The SIGCONT that woke us belongs to this stop.
  gekomen[SIGCONT].store(false);
}

Signalen::Voorgrond Signalen::WachtOpVoorgrond(int fd) {
  for (;;) {
    for (int signaal : kEinde) {
      if (gekomen[signaal].load()) return Voorgrond::Einde;
    }
    if (OpDeVoorgrond(fd)) return Voorgrond::Ja;
    // The SIGCONT that ends the stop is noted before kill returns: signals reach this thread
    // only. Without one the stop did not happen and would not end the wait.
    const bool alVerder = gekomen[SIGCONT].exchange(false);
    kill(getpid(), SIGTTOU);
    const bool gestopt = gekomen[SIGCONT].load();
    if (alVerder) gekomen[SIGCONT].store(true);
    if (!gestopt) return Voorgrond::Onmogelijk;
  }
}

bool OpDeVoorgrond(int fd) {
  const pid_t voorgrond = tcgetpgrp(fd);
  return voorgrond < 0 || voorgrond == getpgrp();
}

void EindigMet(int signaal) {
  if (signaal == SIGQUIT) {
    rlimit kern{};
    getrlimit(RLIMIT_CORE, &kern);
    kern.rlim_cur = 0;
    setrlimit(RLIMIT_CORE, &kern);
  }
  signal(signaal, SIG_DFL);
  sigset_t alleen{};
  sigemptyset(&alleen);
  sigaddset(&alleen, signaal);
  sigprocmask(SIG_UNBLOCK, &alleen, nullptr);
  raise(signaal);
  _exit(128 + signaal);
}

}  // namespace console
