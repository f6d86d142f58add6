#include "console/terminal/signalen.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "console/buiten_wachten.h"
#include "console/tijd.h"

namespace console {
namespace {

// The signals whose default action ends the process and that a crash does not raise; the
// real-time signals join them at run time.
constexpr int kEindigend[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGPIPE,  SIGUSR1,
                              SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,  SIGXFSZ,
                              SIGSYS,  SIGTRAP, SIGIO,     SIGPWR,  SIGSTKFLT};
constexpr int kMelden[] = {SIGTSTP, SIGCONT, SIGWINCH};
constexpr int kCrash[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Ours, not a player's: the clock of Schrijven rings with SIGALRM and this value.
constexpr int kSchrijfklok = 0x4c57;
constexpr long kGeduld = 300'000'000;  // ns a write may stand after a signal that ends the game

static_assert(std::atomic<bool>::is_always_lock_free, "the handlers need lock-free flags");
static_assert(std::atomic<int>::is_always_lock_free, "the handlers need lock-free counts");

// What the handlers share with the game. Set up before any handler is installed.
std::atomic<bool> gekomen[NSIG];  // per signal: it came and was not looked at yet
int pijp[2] = {-1, -1};           // the self-pipe: a byte per signal wakes poll()
int terminal = -1;                // for the crash handler and Schrijven
termios modi{};
char herstel[512];
std::size_t herstelLengte = 0;
int eindigend[NSIG];  // the signals that end the game, in the order they are looked at
int aantalEindigend = 0;
bool genegeerdGevonden[NSIG];  // ignored when we came: sent by others, they stay ignored
timer_t schrijfklok{};
bool klokGemaakt = false;
std::atomic<int> schrijvend{0};      // how many Schrijven live
std::atomic<bool> klokLoopt{false};  // the clock of Schrijven is set
std::atomic<bool> afgesneden{false};

// The state before we took over, put back at the end.
struct sigaction oud[NSIG];
bool genomen[NSIG];
stack_t oudeStapel{};
bool eigenStapel = false;
// A crash by stack overflow has no stack left for its handler: it runs on this one.
alignas(16) char stapel[64 * 1024];

// The kernel raises SIGPIPE and SIGXFSZ for a write as though the process had sent them itself
// with kill; a fault or a limit has a code of its own.
bool VanDeKernel(const siginfo_t* info) {
  return info->si_code > 0 || (info->si_code == SI_USER && info->si_pid == getpid());
}

// Gives the terminal back, then the default action of `signaal` follows as the handler returns
// (the signal is blocked until then).
void Crash(int signaal) {
  if (terminal >= 0) {
    tcsetattr(terminal, TCSANOW, &modi);
    [[maybe_unused]] const ssize_t geschreven = write(terminal, herstel, herstelLengte);
  }
  struct sigaction standaard {};
  standaard.sa_handler = SIG_DFL;
  sigemptyset(&standaard.sa_mask);
  sigaction(signaal, &standaard, nullptr);
  raise(signaal);
}

void Crash(int signaal, siginfo_t*, void*) {
  Crash(signaal);
}

void ZetKlok(long ns) {
  itimerspec stand{};
  stand.it_value.tv_nsec = ns;
  timer_settime(schrijfklok, 0, &stand, nullptr);
}

// The clock of Schrijven, for a write that was standing when a signal that ends the game came.
void LoopKlok() {
  if (klokGemaakt && !klokLoopt.exchange(true)) ZetKlok(kGeduld);
}

bool Eindigt(int signaal) {
  for (int i = 0; i < aantalEindigend; ++i) {
    if (eindigend[i] == signaal) return true;
  }
  return false;
}

// The write still stands: the terminal's descriptor now names the read end of the self-pipe,
// on which a write fails at once (EBADF). A write held in the kernel starts again as the handler
// returns, on the new descriptor; and the number stays taken, so nothing else opened later can
// receive the terminal's bytes.
void Afsnijden() {
  klokLoopt.store(false);
  if (schrijvend.load() == 0 || terminal < 0) return;
  dup2(pijp[0], terminal);
  afgesneden.store(true);
}

void Noteer(int signaal, siginfo_t* info, void*) {
  const int fout = errno;
  if (signaal == SIGALRM && info->si_code == SI_TIMER && info->si_value.sival_int == kSchrijfklok) {
    Afsnijden();
    errno = fout;
    return;
  }
  if ((signaal == SIGSYS || signaal == SIGTRAP) && info->si_code > 0) {
    Crash(signaal);
    return;
  }
  const bool eigen = (signaal == SIGPIPE || signaal == SIGXFSZ) && VanDeKernel(info);
  if (!eigen && !genegeerdGevonden[signaal]) {
    gekomen[signaal].store(true);
    const char byte = 0;
    // A full pipe already wakes the game; the flag holds the signal.
    [[maybe_unused]] const ssize_t geschreven = write(pijp[1], &byte, 1);
    if (schrijvend.load() > 0 && Eindigt(signaal)) LoopKlok();
  }
  errno = fout;
}

void Neem(int signaal, void (*handler)(int, siginfo_t*, void*), int vlaggen) {
  struct sigaction nieuw {};
  nieuw.sa_sigaction = handler;
  sigemptyset(&nieuw.sa_mask);
  nieuw.sa_flags = vlaggen | SA_SIGINFO;
  if (sigaction(signaal, &nieuw, &oud[signaal]) == 0) genomen[signaal] = true;
}

bool Genegeerd(int signaal) {
  struct sigaction nu {};
  sigaction(signaal, nullptr, &nu);
  return nu.sa_handler == SIG_IGN;
}

// The first signal that ends the game and was not looked at yet, or 0.
int EindeGekomen() {
  for (int i = 0; i < aantalEindigend; ++i) {
    if (gekomen[eindigend[i]].load()) return eindigend[i];
  }
  return 0;
}

// The lock wait's pause: woken by a signal, and by the terminal hanging up.
void RustTot(std::int64_t tot) {
  bool gewekt = false;
  for (;;) {
    if (const int einde = EindeGekomen()) throw Beeindigd{einde};
    const std::int64_t nu = Monotoon();
    if (nu >= tot) break;
    const std::int64_t rest = tot - nu;
    const timespec tijd{static_cast<time_t>(rest / kSeconde), static_cast<long>(rest % kSeconde)};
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
  if (pipe2(pijp, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::system_error(errno, std::generic_category(), "no pipe for signals");
  }
  for (auto& vlag : gekomen) vlag.store(false);
  std::fill(std::begin(genomen), std::end(genomen), false);
  std::fill(std::begin(genegeerdGevonden), std::end(genegeerdGevonden), false);
  aantalEindigend = 0;
  for (int signaal : kEindigend) eindigend[aantalEindigend++] = signaal;
  for (int signaal = SIGRTMIN; signaal <= SIGRTMAX; ++signaal)
    eindigend[aantalEindigend++] = signaal;
  schrijvend.store(0);
  klokLoopt.store(false);
  afgesneden.store(false);
  sigevent bel{};
  bel.sigev_notify = SIGEV_SIGNAL;
  bel.sigev_signo = SIGALRM;
  bel.sigev_value.sival_int = kSchrijfklok;
  klokGemaakt = timer_create(CLOCK_MONOTONIC, &bel, &schrijfklok) == 0;
  for (int i = 0; i < aantalEindigend; ++i) {
    const int signaal = eindigend[i];
    // What the player's shell chose to ignore (nohup, a job without job control) stays ignored;
    // SIGALRM is taken all the same, for the clock of Schrijven.
    if (Genegeerd(signaal)) {
      if (signaal != SIGALRM) continue;
      genegeerdGevonden[signaal] = true;
    }
    Neem(signaal, Noteer, SA_RESTART);
  }
  for (int signaal : kMelden) {
    if (signaal == SIGTSTP && Genegeerd(signaal)) continue;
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
  if (klokGemaakt) timer_delete(schrijfklok);
  klokGemaakt = false;
  if (eigenStapel) sigaltstack(&oudeStapel, nullptr);
  eigenStapel = false;
  close(pijp[0]);
  close(pijp[1]);
  pijp[0] = pijp[1] = -1;
  terminal = -1;
}

Signalen::Schrijven::Schrijven() {
  if (schrijvend.fetch_add(1) == 0 && EindeGekomen() != 0) LoopKlok();
}

Signalen::Schrijven::~Schrijven() {
  if (schrijvend.fetch_sub(1) == 1 && klokLoopt.exchange(false)) ZetKlok(0);
}

bool Signalen::Afgesneden() {
  return afgesneden.load();
}

int Signalen::Wekker() const {
  return pijp[0];
}

Ontvangen Signalen::Ophalen() {
  char blok[64];
  while (read(pijp[0], blok, sizeof blok) > 0) {
  }
  Ontvangen ontvangen;
  for (int i = 0; i < aantalEindigend; ++i) {
    const int signaal = eindigend[i];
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
    if (EindeGekomen() != 0) return Voorgrond::Einde;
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
  if (signaal == SIGQUIT || signaal == SIGXCPU || signaal == SIGXFSZ || signaal == SIGSYS ||
      signaal == SIGTRAP) {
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
