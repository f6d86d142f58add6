/*
 * Runs landwijzer-klas as a child process and listens to its standard output. A command is read to
 * its end and then waited for; a server is read for one line, its address, and lives on until Stop
 * or the destructor ends it.
 */
#include "klas_proces.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace {

// Starts landwijzer-klas with its standard output on a pipe; gives the pipe's reading end.
int Start(const std::vector<std::string>& argumenten, pid_t& pid) {
  int pijp[2];
  if (pipe(pijp) != 0) throw std::runtime_error("pipe failed");
  pid = fork();
  if (pid == 0) {
    dup2(pijp[1], 1);
    close(pijp[0]);
    close(pijp[1]);
    std::vector<char*> argv{const_cast<char*>(KLAS_SERVER)};
    for (const std::string& a : argumenten) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(KLAS_SERVER, argv.data());
    // Reached only when execv failed; _exit ends the child without running the test program's exit
    // handlers in it.
    _exit(127);
  }
  // While the parent holds a writing end, read never reports the end of the output and Lees would
  // hang.
  close(pijp[1]);
  return pijp[0];
}

// Reads up to the end of the first line, or all when `regel` is false.
std::string Lees(int fd, bool regel) {
  std::string tekst;
  char c;
  while (read(fd, &c, 1) == 1) {
    tekst += c;
    if (regel && c == '\n') break;
  }
  return tekst;
}

int Status(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

Uitvoer KlasOpdracht(const std::vector<std::string>& argumenten) {
  pid_t pid = -1;
  const int uit = Start(argumenten, pid);
  Uitvoer u;
  u.uit = Lees(uit, false);
  close(uit);
  // Waiting comes after reading: a child with more output than the pipe holds would block on its
  // write and never exit.
  u.status = Status(pid);
  return u;
}

NieuweKlas KlasMakenIn(const std::string& map, const std::string& naam) {
  const Uitvoer u = KlasOpdracht({"nieuw", "--map", map, naam});
  const std::size_t klas = u.uit.find("/?klas=");
  const std::size_t leraar = u.uit.find("&leraar=");
  if (u.status != 0 || klas == std::string::npos || leraar == std::string::npos) {
    throw std::runtime_error("nieuw failed: " + u.uit);
  }
  // 7 and 8 are the lengths of the two search texts. With a code of 13 characters the first
  // newline is at 20, and 20 - 0 - 7 gives 13.
  return {u.uit.substr(klas + 7, u.uit.find('\n') - klas - 7),
          u.uit.substr(leraar + 8, u.uit.find('\n', leraar) - leraar - 8)};
}

KlasServer::KlasServer(const std::string& map, const std::string& site) {
  const int uit = Start({"serveer", "--map", map, "--site", site, "--poort", "0"}, pid_);
  // The server says its address once it listens.
  const std::string adres = Lees(uit, true);
  close(uit);
  if (!adres.starts_with("http://")) throw std::runtime_error("no address: " + adres);
  adres_ = adres.substr(0, adres.size() - 2);
  client_ = std::make_unique<httplib::Client>(adres_);
  client_->set_read_timeout(20, 0);
}

KlasServer::~KlasServer() {
  if (pid_ > 0) Stop(SIGKILL);
}

int KlasServer::Stop(int signaal) {
  kill(pid_, signaal);
  const int status = Status(pid_);
  // Marks the process as gone, so that the destructor does not signal a pid that was already
  // reaped.
  pid_ = -1;
  return status;
}
