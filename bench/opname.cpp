/*
 * Turns terminal output into a timed log and reads that log back. Opnemen copies stdin read by
 * read and stamps each one with the steady clock; Lees parses the lines again for UitvoerTussen
 * and LaatsteUitvoer, which scan the log from its start on every call. Each line is flushed as
 * soon as it is written, so the log can be read while it still grows.
 */
#include "opname.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string_view>

namespace bench {

void Lees(const std::filesystem::path& log,
          const std::function<void(Tijd, std::uint64_t, std::uint64_t)>& regel) {
  std::ifstream in(log);
  long long ns = 0;
  std::uint64_t bytes = 0, schaduwen = 0;
  // Stops at the first line that does not parse in full; a log that cannot be opened gives no
  // calls.
  while (in >> ns >> bytes >> schaduwen) {
    regel(Tijd(std::chrono::nanoseconds(ns)), bytes, schaduwen);
  }
}

int Opnemen(const std::filesystem::path& log, const std::filesystem::path& ruw) {
  FILE* uit = std::fopen(log.c_str(), "w");
  if (uit == nullptr) return 1;
  FILE* bytes = nullptr;
  if (!ruw.empty() && (bytes = std::fopen(ruw.c_str(), "wb")) == nullptr) {
    std::fclose(uit);
    return 1;
  }
  // Made only after both files are open, so a failed open leaves no sign of readiness.
  std::ofstream(log.string() + ".klaar");
  static constexpr std::string_view kSchaduw = "\xe2\x96\x91";
  char blok[65536];
  for (ssize_t n; (n = read(STDIN_FILENO, blok, sizeof blok)) > 0;) {
    const auto nu = std::chrono::steady_clock::now().time_since_epoch();
    const std::string_view gelezen(blok, static_cast<std::size_t>(n));
    long long schaduwen = 0;
    for (auto plek = gelezen.find(kSchaduw); plek != std::string_view::npos;
         plek = gelezen.find(kSchaduw, plek + kSchaduw.size())) {
      ++schaduwen;
    }
    // A read that never reached the raw file never reaches the log either.
    if (bytes != nullptr && (std::fwrite(blok, 1, gelezen.size(), bytes) != gelezen.size() ||
                             std::fflush(bytes) != 0)) {
      break;
    }
    std::fprintf(uit, "%lld %zd %lld\n",
                 static_cast<long long>(std::chrono::nanoseconds(nu).count()), n, schaduwen);
    std::fflush(uit);
  }
  std::fclose(uit);
  const bool heel = bytes == nullptr || (!std::ferror(bytes) && std::fclose(bytes) == 0);
  return heel ? 0 : 1;
}

Uitvoer UitvoerTussen(const std::filesystem::path& log, Tijd van, Tijd tot) {
  Uitvoer som;
  bool eerste = true;
  Tijd vorige;
  Lees(log, [&](Tijd t, std::uint64_t bytes, std::uint64_t schaduwen) {
    if (t < van || t > tot) return;
    som.bytes += bytes;
    som.schaduwen += schaduwen;
    // The silence is measured from the previous read, not from the start of the burst: reads at 0,
    // 6 and 12 ms are one redraw, and one at 30 ms starts a second.
    if (eerste || t - vorige > std::chrono::milliseconds(10)) ++som.beelden;
    eerste = false;
    vorige = t;
  });
  return som;
}

Tijd LaatsteUitvoer(const std::filesystem::path& log) {
  Tijd laatste;
  Lees(log, [&](Tijd t, std::uint64_t, std::uint64_t) { laatste = t; });
  return laatste;
}

}  // namespace bench
