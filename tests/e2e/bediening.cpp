/*
 * Climbs a snapshot of /proc from the game up to the pane's process, runs shell commands with
 * their output caught in a temporary directory, and steps through the screens up to a question.
 * The functions keep no state between calls; the caller's Tmux carries the session. The process
 * search and the command runner both read through Inhoud.
 */
#include "bediening.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "bestanden.h"
#include "speelhulp.h"

namespace e2e {

pid_t SpelProces(Tmux& tmux) {
  // Every process's parent and name, from /proc/<pid>/stat: "pid (name) state ppid ...".
  std::map<pid_t, std::pair<pid_t, std::string>> processen;
  for (const auto& ingang : std::filesystem::directory_iterator("/proc")) {
    const std::string naam = ingang.path().filename();
    if (naam.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string stat = Inhoud(ingang.path() / "stat");
    // The name may itself hold spaces or brackets, so it ends at the last bracket: "7 (a) b) S 3"
    // gives the name "a) b" and parent 3.
    const auto open = stat.find('('), dicht = stat.rfind(')');
    // A process that ended since the listing reads as empty and is skipped.
    if (open == std::string::npos || dicht == std::string::npos) continue;
    std::istringstream rest(stat.substr(dicht + 2));
    char toestand = 0;
    pid_t ouder = 0;
    rest >> toestand >> ouder;
    processen[std::stoi(naam)] = {ouder, stat.substr(open + 1, dicht - open - 1)};
  }
  const pid_t paneel = std::stoi(tmux.Formaat("#{pane_pid}"));
  for (const auto& [pid, gegevens] : processen) {
    if (gegevens.second != "landwijzer") continue;
    for (pid_t voorouder = gegevens.first; voorouder > 1;) {
      if (voorouder == paneel) return pid;
      const auto verder = processen.find(voorouder);
      // An ancestor missing from the snapshot ends the climb.
      voorouder = verder == processen.end() ? 0 : verder->second.first;
    }
  }
  return 0;
}

Uitvoer Draai(const std::string& opdracht) {
  std::string sjabloon = std::filesystem::temp_directory_path() / "landwijzer-draai-XXXXXX";
  if (mkdtemp(sjabloon.data()) == nullptr) return {-1, "", "mkdtemp failed"};
  const std::filesystem::path map = sjabloon;
  // The brackets put every part of a compound command under the redirections.
  const int wacht = std::system(("(" + opdracht + ") >'" + (map / "uit").string() + "' 2>'" +
                                 (map / "fout").string() + "' </dev/null")
                                    .c_str());
  Uitvoer uitvoer{WIFEXITED(wacht) ? WEXITSTATUS(wacht) : 128 + WTERMSIG(wacht),
                  Inhoud(map / "uit"), Inhoud(map / "fout")};
  // Only now may the directory go: both files are already in the result.
  std::filesystem::remove_all(map);
  return uitvoer;
}

std::string Aangehaald(const std::filesystem::path& pad) {
  return "'" + pad.string() + "'";
}

bool SttyAan(const std::string& stty, const std::string& vlag) {
  std::istringstream woorden(stty);
  for (std::string woord; woorden >> woord;) {
    if (woord == vlag) return true;
  }
  return false;
}

bool NaarEenVraag(Tmux& tmux) {
  const auto titel = [](const std::vector<std::string>& scherm) {
    return OpRij(scherm, 21, "ZOR Software");
  };
  // The first step that fails stops the chain, so no later key is sent.
  return WachtTot(tmux, titel) && DrukTot(tmux, "Space", "Wilt U instrukties? (J/N)") &&
         DrukTot(tmux, "n", "Kies het aantal spelers") && DrukTot(tmux, "1", "SPELER  1") &&
         DrukTot(tmux, "Space", "Kies de provincie:") &&
         WachtTot(tmux, [&](const std::vector<std::string>&) { return tmux.CursorZichtbaar(); });
}

}  // namespace e2e
