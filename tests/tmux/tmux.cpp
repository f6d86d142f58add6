#include "tmux.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace e2e {
namespace {

const std::string kStatusTeken = "landwijzer-e2e-status=";

struct Uitkomst {
  int status;       // exit status, -1 when killed by a signal
  std::string uit;  // stdout and stderr together
};

// The environment of this process without tmux's own variables, so that a test run inside tmux
// still talks only to its private server.
std::vector<std::string> EigenOmgeving() {
  std::vector<std::string> omgeving;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view regel(*e);
    if (regel.starts_with("TMUX=") || regel.starts_with("TMUX_PANE=")) continue;
    omgeving.emplace_back(regel);
  }
  return omgeving;
}

std::vector<char*> AlsArgv(std::vector<std::string>& teksten) {
  std::vector<char*> argv;
  for (auto& tekst : teksten) argv.push_back(tekst.data());
  argv.push_back(nullptr);
  return argv;
}

// Runs a program found in PATH and waits for it. Throws when it cannot be started at all.
Uitkomst Uitvoeren(std::vector<std::string> argumenten) {
  int pijp[2];
  if (pipe2(pijp, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  posix_spawn_file_actions_t acties;
  posix_spawn_file_actions_init(&acties);
  posix_spawn_file_actions_addopen(&acties, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&acties, pijp[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&acties, pijp[1], STDERR_FILENO);
  std::vector<std::string> omgeving = EigenOmgeving();
  std::vector<char*> argv = AlsArgv(argumenten);
  std::vector<char*> envp = AlsArgv(omgeving);
  pid_t pid = 0;
  const int fout = posix_spawnp(&pid, argv[0], &acties, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&acties);
  close(pijp[1]);
  if (fout != 0) {
    close(pijp[0]);
    throw std::runtime_error("cannot run " + argumenten[0] + ": " + std::strerror(fout) +
                             (fout == ENOENT ? " (is the package installed?)" : ""));
  }
  Uitkomst uitkomst{-1, ""};
  char blok[4096];
  for (ssize_t n; (n = read(pijp[0], blok, sizeof blok)) > 0;) uitkomst.uit.append(blok, n);
  close(pijp[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) uitkomst.status = WEXITSTATUS(status);
  return uitkomst;
}

// A word for tmux's own command parser, which takes single quotes as the shell does but no
// backslash inside them: a quote is closed, given in double quotes, and opened again.
std::string TmuxWoord(std::string_view woord) {
  std::string uit = "'";
  for (char c : woord) uit += c == '\'' ? std::string("'\"'\"'") : std::string(1, c);
  return uit + "'";
}

std::string LeesBestand(const std::filesystem::path& pad) {
  std::ifstream in(pad, std::ios::binary);
  std::ostringstream inhoud;
  inhoud << in.rdbuf();
  return inhoud.str();
}

// The byte offset of code point `index` in UTF-8 `tekst` (its size when past the end).
std::size_t Positie(const std::string& tekst, int index) {
  std::size_t i = 0;
  for (int teller = 0; i < tekst.size(); ++i) {
    if ((static_cast<unsigned char>(tekst[i]) & 0xC0) == 0x80) continue;
    if (teller++ == index) return i;
  }
  return tekst.size();
}

int AantalTekens(const std::string& tekst) {
  int aantal = 0;
  for (unsigned char c : tekst) aantal += (c & 0xC0) != 0x80;
  return aantal;
}

std::string ZonderRegeleinde(std::string tekst) {
  while (!tekst.empty() && (tekst.back() == '\n' || tekst.back() == '\r')) tekst.pop_back();
  return tekst;
}

}  // namespace

std::string Aanhalen(const std::string& tekst) {
  std::string uit = "'";
  for (char c : tekst) uit += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return uit + "'";
}

// One control-mode client attached to the pane's session: each command goes in as a line and
// its reply comes back between %begin and %end (or %error), in order. It takes no output of the
// pane and leaves its size alone.
struct Tmux::Client {
  pid_t pid = 0;
  int naar = -1;        // the client's stdin
  FILE* van = nullptr;  // the client's stdout

  Client(const std::filesystem::path& socket, const std::filesystem::path& config) {
    int in[2], uit[2];
    if (pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
    if (pipe2(uit, O_CLOEXEC) != 0) {
      close(in[0]);
      close(in[1]);
      throw std::runtime_error("pipe2 failed");
    }
    posix_spawn_file_actions_t acties;
    posix_spawn_file_actions_init(&acties);
    posix_spawn_file_actions_adddup2(&acties, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&acties, uit[1], STDOUT_FILENO);
    std::vector<std::string> argumenten = {"tmux",          "-S", socket.string(),        "-f",
                                           config.string(), "-C", "attach-session",       "-t",
                                           "e2e",           "-f", "no-output,ignore-size"};
    std::vector<std::string> omgeving = EigenOmgeving();
    std::vector<char*> argv = AlsArgv(argumenten);
    std::vector<char*> envp = AlsArgv(omgeving);
    const int fout = posix_spawnp(&pid, argv[0], &acties, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&acties);
    close(in[0]);
    close(uit[1]);
    naar = in[1];
    van = fdopen(uit[0], "r");
    if (fout != 0 || van == nullptr) {
      Sluit();
      throw std::runtime_error("cannot start a tmux control client");
    }
    Antwoord();  // the reply to the attach itself
  }
  ~Client() { Sluit(); }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // The client ends when its stdin does.
  void Sluit() {
    if (naar >= 0) close(naar);
    naar = -1;
    if (van != nullptr) fclose(van);
    van = nullptr;
    if (pid > 0) waitpid(pid, nullptr, 0);
    pid = 0;
  }

  std::string Opdracht(const std::vector<std::string>& argumenten) {
    std::string regel;
    for (const auto& woord : argumenten) regel += (regel.empty() ? "" : " ") + TmuxWoord(woord);
    regel += "\n";
    for (std::size_t weg = 0; weg < regel.size();) {
      const ssize_t n = write(naar, regel.data() + weg, regel.size() - weg);
      if (n <= 0) throw std::runtime_error("tmux " + argumenten[0] + ": the client is gone");
      weg += static_cast<std::size_t>(n);
    }
    return Antwoord(argumenten[0]);
  }

  // The lines of the next reply; notifications between replies are passed over.
  std::string Antwoord(const std::string& opdracht = "attach-session") {
    std::string tekst;
    bool binnen = false;
    char* regel = nullptr;
    std::size_t ruimte = 0;
    for (ssize_t n; (n = getline(&regel, &ruimte, van)) > 0;) {
      const std::string_view r(regel, static_cast<std::size_t>(n));
      if (!binnen) {
        binnen = r.starts_with("%begin ");
        if (r.starts_with("%exit")) break;
      } else if (r.starts_with("%end ") || r.starts_with("%error ")) {
        const bool fout = r.starts_with("%error ");
        free(regel);
        if (fout) throw std::runtime_error("tmux " + opdracht + " failed: " + tekst);
        return tekst;
      } else {
        tekst += r;
      }
    }
    free(regel);
    throw std::runtime_error("tmux " + opdracht + ": the client ended");
  }
};

Tmux::Tmux(Opties opties) : opties_(std::move(opties)) {
  Uitvoeren({"tmux", "-V"});  // throws when tmux is missing
  std::string sjabloon = (std::filesystem::temp_directory_path() / "landwijzer-e2e-XXXXXX");
  if (mkdtemp(sjabloon.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  map_ = sjabloon;
  spelMap_ = map_ / "spel";
  std::filesystem::create_directory(spelMap_);
  std::ofstream(map_ / "tmux.conf") << "set -g status off\n";

  std::string omgeving = opties_.term ? "env TERM=" + Aanhalen(*opties_.term) : "env -u TERM";
  omgeving += " LC_ALL=" + Aanhalen(opties_.tekenset);
  for (const auto& regel : opties_.omgeving) omgeving += " " + Aanhalen(regel);
  const std::string map = map_.string();
  std::string wacht;
  if (opties_.uitgesteld) {
    if (mkfifo((map_ / "start").c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
    wacht = "read -r _ <" + Aanhalen(map + "/start") + " && ";
  }
  // The status goes onto the pane after the game's last bytes, so once tmux shows it, it has
  // also taken in everything the game wrote before (the cursor, the alternate screen). The shell
  // then stays (ten minutes at most, should a test die before it stops the server): a pane
  // whose process ended no longer tells the cursor as the game left it.
  std::string argumenten;
  for (const std::string& argument : opties_.argumenten) argumenten += " " + Aanhalen(argument);
  const std::string commando =
      wacht + "cd " + Aanhalen(spelMap_.string()) + " && " + omgeving + " " +
      Aanhalen(opties_.programma) + argumenten + " " + opties_.omleidingen + " 2>" +
      Aanhalen(map + "/stderr") + "; s=$?; stty -a >" + Aanhalen(map + "/stty") +
      " 2>&1; printf '\\n" + kStatusTeken + "%d\\n' \"$s\"; exec sleep 600";
  Opdracht({"new-session", "-d", "-x", std::to_string(opties_.breedte), "-y",
            std::to_string(opties_.hoogte), "-s", "e2e", commando});
  if (opties_.besturing) client_ = std::make_unique<Client>(map_ / "tmux.sock", map_ / "tmux.conf");
}

Tmux::~Tmux() {
  client_.reset();
  try {
    Opdracht({"kill-server"});
  } catch (const std::exception&) {
    // The server may have gone already; the directory goes all the same.
  }
  std::error_code fout;
  std::filesystem::remove_all(map_, fout);
}

std::string Tmux::Opdracht(std::vector<std::string> argumenten) {
  if (client_) return client_->Opdracht(argumenten);
  argumenten.insert(argumenten.begin(), {"tmux", "-S", (map_ / "tmux.sock").string(), "-f",
                                         (map_ / "tmux.conf").string()});
  const Uitkomst uitkomst = Uitvoeren(argumenten);
  if (uitkomst.status != 0) {
    throw std::runtime_error("tmux " + argumenten[5] + " failed: " + uitkomst.uit);
  }
  return uitkomst.uit;
}

void Tmux::Toetsen(std::initializer_list<std::string_view> namen) {
  std::vector<std::string> argumenten = {"send-keys", "-t", "e2e"};
  for (auto naam : namen) argumenten.emplace_back(naam);
  Opdracht(argumenten);
}

void Tmux::Typ(std::string_view tekst) {
  Opdracht({"send-keys", "-t", "e2e", "-l", std::string(tekst)});
}

void Tmux::Bytes(std::string_view bytes) {
  std::vector<std::string> argumenten = {"send-keys", "-t", "e2e", "-H"};
  for (unsigned char byte : bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    argumenten.push_back({kHex[byte >> 4], kHex[byte & 15]});
  }
  Opdracht(argumenten);
}

void Tmux::Grootte(int breedte, int hoogte) {
  Opdracht(
      {"resize-window", "-t", "e2e", "-x", std::to_string(breedte), "-y", std::to_string(hoogte)});
  opties_.breedte = breedte;
  opties_.hoogte = hoogte;
}

std::chrono::steady_clock::time_point Tmux::Start() {
  // The open returns once the shell has opened the fifo to read it, so the moment after it does
  // not count the shell's own start; the line written lets the shell go on.
  const int fifo = open((map_ / "start").c_str(), O_WRONLY | O_CLOEXEC);
  if (fifo < 0) throw std::runtime_error("the game was not held back (Uitgesteld)");
  const auto moment = std::chrono::steady_clock::now();
  const bool geschreven = write(fifo, "\n", 1) == 1;
  close(fifo);
  if (!geschreven) throw std::runtime_error("cannot let the game start");
  return moment;
}

void Tmux::Opnemen(const std::string& commando) {
  Opdracht({"pipe-pane", "-o", "-t", "e2e", commando});
}

std::vector<std::string> Tmux::Scherm() {
  std::istringstream uit(Opdracht({"capture-pane", "-p", "-t", "e2e"}));
  std::vector<std::string> rijen;
  for (std::string rij; std::getline(uit, rij);) rijen.push_back(rij);
  rijen.resize(static_cast<std::size_t>(opties_.hoogte));
  for (auto& rij : rijen) rij.append(std::max(0, opties_.breedte - AantalTekens(rij)), ' ');
  return rijen;
}

std::string Tmux::Cellen(int rij, int kolom, int lengte) {
  const std::string regel = Scherm().at(static_cast<std::size_t>(rij - 1));
  const std::size_t van = Positie(regel, kolom - 1);
  return regel.substr(van, Positie(regel, kolom - 1 + lengte) - van);
}

std::string Tmux::Tekst() {
  std::string tekst;
  for (const auto& rij : Scherm()) tekst += rij + "\n";
  return tekst;
}

std::string Tmux::TekstMetAttributen() {
  return Opdracht({"capture-pane", "-p", "-e", "-t", "e2e"});
}

bool Tmux::WachtOp(std::string_view tekst, std::chrono::milliseconds maximaal) {
  const auto einde = std::chrono::steady_clock::now() + maximaal;
  for (;;) {
    if (Tekst().find(tekst) != std::string::npos) return true;
    if (std::chrono::steady_clock::now() >= einde) return false;
    std::this_thread::sleep_for(10ms);
  }
}

std::optional<int> Tmux::Afsluitstatus(std::chrono::milliseconds maximaal) {
  const auto einde = std::chrono::steady_clock::now() + maximaal;
  for (;;) {
    const std::string tekst = Tekst();
    if (const auto plek = tekst.find(kStatusTeken); plek != std::string::npos) {
      return std::stoi(tekst.substr(plek + kStatusTeken.size()));
    }
    if (std::chrono::steady_clock::now() >= einde) return std::nullopt;
    std::this_thread::sleep_for(10ms);
  }
}

std::string Tmux::Stty() {
  return LeesBestand(map_ / "stty");
}

std::string Tmux::Foutuitvoer() {
  return LeesBestand(map_ / "stderr");
}

std::string Tmux::Formaat(std::string_view formaat) {
  return ZonderRegeleinde(Opdracht({"display-message", "-p", "-t", "e2e", std::string(formaat)}));
}

}  // namespace e2e
