#include "proces.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bench {
namespace {

std::string Pad(pid_t pid, const std::string& rest) {
  return "/proc/" + std::to_string(pid) + "/" + rest;
}

// The number after `sleutel` on its line of a "Key:   value" file such as /proc/PID/status.
std::uint64_t Veld(const std::string& pad, const std::string& sleutel) {
  std::ifstream in(pad);
  for (std::string regel; std::getline(in, regel);) {
    if (regel.starts_with(sleutel)) return std::stoull(regel.substr(sleutel.size()));
  }
  return 0;
}

// The fields of /proc/PID/stat after the name, which may hold blanks; empty when it is gone.
std::vector<std::string> StatVelden(pid_t pid) {
  std::ifstream in(Pad(pid, "stat"));
  std::string regel;
  std::getline(in, regel);
  std::vector<std::string> velden;
  const auto dicht = regel.rfind(") ");
  if (dicht == std::string::npos) return velden;
  std::istringstream rest(regel.substr(dicht + 2));
  for (std::string veld; rest >> veld;) velden.push_back(veld);
  return velden;
}

}  // namespace

Stand Meet(pid_t pid) {
  Stand stand;
  stand.tijd = std::chrono::steady_clock::now();
  std::error_code fout;
  for (const auto& draad : std::filesystem::directory_iterator(Pad(pid, "task"), fout)) {
    std::ifstream in(draad.path() / "schedstat");
    std::uint64_t ns = 0, wacht = 0, keer = 0;
    if (in >> ns >> wacht >> keer) {
      stand.ns += ns;
      stand.keer += keer;
    }
  }
  // utime and stime are the 14th and 15th fields, the 12th and 13th after the name.
  if (const auto velden = StatVelden(pid); velden.size() > 12) {
    stand.ticks = std::stoull(velden[11]) + std::stoull(velden[12]);
  }
  stand.wchar = Veld(Pad(pid, "io"), "wchar:");
  return stand;
}

double PiekMib(pid_t pid) {
  return static_cast<double>(Veld(Pad(pid, "status"), "VmHWM:")) / 1024;
}

Geheugen GeheugenVan(pid_t pid) {
  const std::string pad = Pad(pid, "smaps_rollup");
  return {static_cast<double>(Veld(pad, "Pss:")) / 1024,
          static_cast<double>(Veld(pad, "Rss:")) / 1024};
}

bool Loopt(pid_t pid) {
  const auto velden = StatVelden(pid);
  return !velden.empty() && velden[0] != "Z";
}

pid_t Kind(pid_t ouder) {
  std::ifstream in(Pad(ouder, "task/" + std::to_string(ouder) + "/children"));
  pid_t kind = 0;
  return in >> kind ? kind : 0;
}

}  // namespace bench
