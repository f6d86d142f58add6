#include "pty_harnas.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

extern char** environ;

namespace e2e {
namespace {

// The filter's states: in text, after ESC, inside CSI, inside a string, after ESC in a string,
// after ESC and an intermediate (a character set).
enum : int { kTekst, kEsc, kCsi, kReeks, kReeksEsc, kTussen };

std::mutex kStarten;  // held from forkpty until the master is closed on exec

// Appends `bytes` to `tekst` without escape sequences and control bytes.
void Filter(std::string_view bytes, std::string& tekst, int& stand) {
  for (const char teken : bytes) {
    const auto byte = static_cast<unsigned char>(teken);
    switch (stand) {
      case kTekst:
        if (byte == 0x1B) {
          stand = kEsc;
        } else if (byte >= 0x20 && byte != 0x7F) {
          tekst.push_back(teken);
        }
        break;
      case kEsc:
        stand = byte == '['                    ? kCsi
                : byte == ']' || byte == 'P'   ? kReeks
                : byte >= 0x20 && byte <= 0x2F ? kTussen
                                               : kTekst;
        break;
      case kCsi:
        if (byte >= 0x40 && byte <= 0x7E) stand = kTekst;
        break;
      case kReeks:
        if (byte == 0x07) stand = kTekst;
        if (byte == 0x1B) stand = kReeksEsc;
        break;
      case kReeksEsc:
      case kTussen:
        stand = kTekst;
        break;
    }
  }
}

}  // namespace

double CpuSeconden(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  const std::string regel{std::istreambuf_iterator<char>(stat), {}};
  const auto dicht = regel.rfind(')');
  if (dicht == std::string::npos) return 0;
  std::vector<std::string> velden;
  std::string veld;
  for (char teken : regel.substr(dicht + 2)) {
    if (teken == ' ') {
      velden.push_back(veld);
      veld.clear();
    } else {
      veld.push_back(teken);
    }
  }
  if (velden.size() < 13) return 0;
  // Fields 14 and 15 of the line, utime and stime, in clock ticks.
  return static_cast<double>(std::stol(velden[11]) + std::stol(velden[12])) /
         static_cast<double>(sysconf(_SC_CLK_TCK));
}

Pty::Pty(Opzet opzet) {
  // Everything the child needs is made before the fork: after it, only async-signal-safe calls.
  std::vector<std::string> omgeving;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view regel(*e);
    if (regel.starts_with("TERM=") || regel.starts_with("LC_ALL=")) continue;
    omgeving.emplace_back(regel);
  }
  omgeving.emplace_back("TERM=" + opzet.term);
  omgeving.emplace_back("LC_ALL=C.UTF-8");
  for (auto& regel : opzet.omgeving) omgeving.push_back(regel);
  std::vector<char*> envp;
  for (auto& regel : omgeving) envp.push_back(regel.data());
  envp.push_back(nullptr);
  const std::string map = opzet.map.string();
  char programma[] = LANDWIJZER_BINARY;
  char* argv[] = {programma, nullptr};
  sigset_t alleenHup;
  sigemptyset(&alleenHup);
  sigaddset(&alleenHup, SIGHUP);
  if (pipe2(stopPijp_, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");

  winsize grootte{};
  grootte.ws_row = 25;
  grootte.ws_col = 80;
  // forkpty cannot open the master close-on-exec: until it is, no other game may start, or it
  // would hold this terminal open past our hang-up.
  std::unique_lock eenTegelijk(kStarten);
  pid_ = forkpty(&master_, nullptr, nullptr, &grootte);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    sigset_t geen;
    sigemptyset(&geen);
    sigprocmask(SIG_SETMASK, opzet.sighup == Ophangsignaal::Geblokkeerd ? &alleenHup : &geen,
                nullptr);
    signal(SIGHUP, opzet.sighup == Ophangsignaal::Genegeerd ? SIG_IGN : SIG_DFL);
    // The three descriptors a shell hands on, and none of the test's (the limits count them).
    close_range(3, ~0U, 0);
    for (const auto& [soort, waarde] : opzet.limieten) {
      rlimit limiet{};
      getrlimit(soort, &limiet);
      limiet.rlim_cur = waarde;
      if (setrlimit(soort, &limiet) != 0) _exit(125);
    }
    if (chdir(map.c_str()) != 0) _exit(126);
    execve(programma, argv, envp.data());
    _exit(127);
  }
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  eenTegelijk.unlock();
  lezer_ = std::thread([this] { Lezen(); });
}

Pty::~Pty() {
  if (master_ >= 0) Sluiten();
  if (!klaar_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (lezer_.joinable()) lezer_.join();
  close(stopPijp_[0]);
  close(stopPijp_[1]);
}

void Pty::Lezen() {
  const int master = master_;
  for (;;) {
    pollfd wachten[2] = {{master, POLLIN, 0}, {stopPijp_[0], POLLIN, 0}};
    if (poll(wachten, 2, -1) < 0) continue;
    if (wachten[1].revents != 0) return;
    char blok[65536];
    const ssize_t gelezen = read(master, blok, sizeof blok);
    // EIO once the game and every other holder of the terminal have let go of it.
    if (gelezen <= 0) {
      if (gelezen < 0 && errno == EINTR) continue;
      return;
    }
    const std::lock_guard slot(slot_);
    bytes_.append(blok, static_cast<std::size_t>(gelezen));
    Filter(std::string_view(blok, static_cast<std::size_t>(gelezen)), tekst_, escStand_);
  }
}

void Pty::Typ(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t geschreven = write(master_, bytes.data(), bytes.size());
    if (geschreven <= 0) {
      if (geschreven < 0 && errno == EINTR) continue;
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(geschreven));
  }
}

bool Pty::Wacht(std::string_view wat, bool bytes, std::chrono::milliseconds maximaal) {
  const auto einde = std::chrono::steady_clock::now() + maximaal;
  for (;;) {
    {
      const std::lock_guard slot(slot_);
      const std::string& waarin = bytes ? bytes_ : tekst_;
      std::size_t& gezien = bytes ? bytesGezien_ : tekstGezien_;
      const std::size_t plaats = waarin.find(wat, gezien);
      if (plaats != std::string::npos) {
        gezien = plaats + wat.size();
        return true;
      }
    }
    if (std::chrono::steady_clock::now() >= einde) return false;
    std::this_thread::sleep_for(2ms);
  }
}

bool Pty::WachtOp(std::string_view tekst, std::chrono::milliseconds maximaal) {
  return Wacht(tekst, false, maximaal);
}

bool Pty::WachtOpBytes(std::string_view bytes, std::chrono::milliseconds maximaal) {
  return Wacht(bytes, true, maximaal);
}

void Pty::Markeer() {
  const std::lock_guard slot(slot_);
  bytesGezien_ = gemarkeerd_ = bytes_.size();
  tekstGezien_ = tekst_.size();
}

int Pty::Tel(std::string_view bytes) {
  const std::lock_guard slot(slot_);
  int aantal = 0;
  for (auto plaats = bytes_.find(bytes, gemarkeerd_); plaats != std::string::npos;
       plaats = bytes_.find(bytes, plaats + bytes.size())) {
    ++aantal;
  }
  return aantal;
}

bool Pty::OntvingOoit(std::string_view bytes) {
  const std::lock_guard slot(slot_);
  return bytes_.find(bytes) != std::string::npos;
}

bool Pty::Ixon() {
  termios modi{};
  return tcgetattr(master_, &modi) == 0 && (modi.c_iflag & IXON) != 0;
}

bool Pty::Echo() {
  termios modi{};
  return tcgetattr(master_, &modi) == 0 && (modi.c_lflag & ECHO) != 0;
}

void Pty::Grootte(int breedte, int hoogte) {
  winsize grootte{};
  grootte.ws_row = static_cast<unsigned short>(hoogte);
  grootte.ws_col = static_cast<unsigned short>(breedte);
  ioctl(master_, TIOCSWINSZ, &grootte);
}

void Pty::LezenStoppen() {
  const char byte = 0;
  [[maybe_unused]] const ssize_t geschreven = write(stopPijp_[1], &byte, 1);
  if (lezer_.joinable()) lezer_.join();
}

void Pty::Sluiten() {
  // The reader lets go first, so that the close is the last hold on the master.
  const char byte = 0;
  [[maybe_unused]] const ssize_t geschreven = write(stopPijp_[1], &byte, 1);
  if (lezer_.joinable()) lezer_.join();
  cpuBijSluiten_ = CpuSeconden(pid_);
  gesloten_ = std::chrono::steady_clock::now();
  close(master_);
  master_ = -1;
}

std::optional<Pty::Uitkomst> Pty::Einde(std::chrono::milliseconds maximaal) {
  const auto begin = master_ >= 0 ? std::chrono::steady_clock::now() : gesloten_;
  const auto einde = std::chrono::steady_clock::now() + maximaal;
  for (;;) {
    // Looked at before it is reaped: the CPU time of a process that has ended.
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
        info.si_pid == pid_) {
      const double seconden =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
      const double cpu = CpuSeconden(pid_) - cpuBijSluiten_;
      int status = 0;
      waitpid(pid_, &status, 0);
      klaar_ = true;
      return Uitkomst{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), seconden,
                      cpu};
    }
    if (std::chrono::steady_clock::now() >= einde) return std::nullopt;
    std::this_thread::sleep_for(1ms);
  }
}

}  // namespace e2e
