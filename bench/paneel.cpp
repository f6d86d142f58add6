/*
 * Runs one program in a tmux pane and times what it shows. The constructor starts the logger and
 * waits for its sign of life before Starten can let the program go, so the first output is logged
 * too. After that the waiting methods poll the screen against a Klaar test, and DrukTot adds key
 * presses to that. Times come from the same steady clock as the log, so a moment found here can
 * bound UitvoerTussen.
 */
#include "paneel.h"

#include <stdexcept>
#include <thread>

#include "proces.h"

namespace bench {
namespace {

// The pause between two looks at the pane.
constexpr auto kPollPauze = 200us;

// Each argument is quoted on its own, so blanks in it do not split it in the shell.
e2e::Opties PaneelOpties(const std::string& programma, const std::vector<std::string>& argumenten,
                         const std::filesystem::path& thuis, const std::string& term) {
  e2e::Opties opties =
      e2e::Opties().Besturing().Uitgesteld().Term(term).Omgeving("HOME=" + thuis.string());
  opties.programma = programma;
  for (const auto& argument : argumenten) opties.Omleiding(e2e::Aanhalen(argument));
  return opties;
}

}  // namespace

// The log's path is derived from tmux_, so tmux_ must stay declared before log_.
Paneel::Paneel(const std::string& programma, const std::vector<std::string>& argumenten,
               const std::filesystem::path& thuis, const std::string& term,
               const std::filesystem::path& ruw)
    : tmux_(PaneelOpties(programma, argumenten, thuis, term)), log_(tmux_.Map() / "opname.log") {
  std::filesystem::create_directories(thuis);
  // The logger is this same executable, run again with "opname" as its first argument.
  tmux_.Opnemen("exec " + e2e::Aanhalen(std::filesystem::read_symlink("/proc/self/exe")) +
                " opname " + e2e::Aanhalen(log_.string()) +
                (ruw.empty() ? "" : " " + e2e::Aanhalen(ruw.string())));
  const std::filesystem::path klaar = log_.string() + ".klaar";
  // Up to 500 looks 10 ms apart, so about five seconds before giving up.
  for (int i = 0; i < 500 && !std::filesystem::exists(klaar); ++i) {
    std::this_thread::sleep_for(10ms);
  }
  if (!std::filesystem::exists(klaar)) throw std::runtime_error("the output log never started");
}

void Paneel::Starten() {
  start = tmux_.Start();
}

pid_t Paneel::Pid() {
  const pid_t schil = std::stoi(tmux_.Formaat("#{pane_pid}"));
  // The shell may not have started its child yet, hence the retries; a pid once found is kept.
  for (int i = 0; i < 500 && pid_ == 0; ++i) {
    pid_ = Kind(schil);
    if (pid_ == 0) std::this_thread::sleep_for(1ms);
  }
  if (pid_ == 0) throw std::runtime_error("the program never started");
  return pid_;
}

Tijd Paneel::Toetsen(std::string_view naam) {
  const Tijd moment = std::chrono::steady_clock::now();
  tmux_.Toetsen({naam});
  return moment;
}

void Paneel::Typ(std::string_view tekst) {
  tmux_.Typ(tekst);
}

Rijen Paneel::Scherm() {
  return tmux_.Scherm();
}

std::optional<Tijd> Paneel::WachtTot(const Klaar& klaar, std::chrono::milliseconds maximaal) {
  const Tijd einde = std::chrono::steady_clock::now() + maximaal;
  while (std::chrono::steady_clock::now() < einde) {
    const Rijen rijen = Scherm();
    // Taken after the rows came back, so the moment is never earlier than the screen that passed
    // the test.
    const Tijd gezien = std::chrono::steady_clock::now();
    if (klaar(rijen)) return gezien;
    std::this_thread::sleep_for(kPollPauze);
  }
  return std::nullopt;
}

std::optional<Tijd> Paneel::WachtOpTekst(const std::string& tekst,
                                         std::chrono::milliseconds maximaal) {
  return WachtTot(Toont(tekst), maximaal);
}

std::optional<Tijd> Paneel::DrukTot(std::string_view toets, const Klaar& klaar) {
  const Tijd einde = std::chrono::steady_clock::now() + 20s;
  while (std::chrono::steady_clock::now() < einde) {
    Toetsen(toets);
    // A press gets 1.5 s to work before the key is sent again; the last may start just under 20 s,
    // so the call can take about 21.5 s.
    if (const auto gezien = WachtTot(klaar, 1500ms)) return gezien;
  }
  return std::nullopt;
}

std::optional<Tijd> Paneel::DrukTot(std::string_view toets, const std::string& tekst) {
  return DrukTot(toets, Toont(tekst));
}

Uitvoer Paneel::UitvoerTussen(Tijd van, Tijd tot) const {
  return bench::UitvoerTussen(log_, van, tot);
}

Klaar Toont(const std::string& tekst) {
  return [tekst](const Rijen& rijen) {
    for (const auto& rij : rijen) {
      if (rij.find(tekst) != std::string::npos) return true;
    }
    return false;
  };
}

}  // namespace bench
