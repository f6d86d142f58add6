// ulimit -n for a game whose libraries are in already, as a statically linked game's are: the
// loader needs a descriptor of its own, so under a limit of 3 a shell could not start ours at all.
// Loaded with LD_PRELOAD, it sets the soft limit to LIMIET_NA_LADEN before main() runs.
#include <sys/resource.h>

#include <cstdlib>

namespace {

[[gnu::constructor]] void Beperken() {
  const char* aantal = std::getenv("LIMIET_NA_LADEN");
  if (aantal == nullptr) return;
  rlimit limiet{};
  getrlimit(RLIMIT_NOFILE, &limiet);
  limiet.rlim_cur = std::strtoul(aantal, nullptr, 10);
  setrlimit(RLIMIT_NOFILE, &limiet);
}

}  // namespace
