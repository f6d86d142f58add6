// The bench: LANDWIJZER measured in a real terminal. bench/meten.sh sets it up and runs it.
//
//   landwijzer_bench meten BINARY SECONDS [PEER ...]   the tables of docs/PERFORMANCE.md
//   landwijzer_bench esc-fase [BINARY [OPTION ...]]    a lone Esc at known points of the title
//   landwijzer_bench opname LOG [RAW]                  the output log behind a pane (pipe-pane)
//   landwijzer_bench xterm-opname BINARY DIR           what an xterm gets, for bench/web.mjs
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "esc_fase.h"
#include "meten.h"
#include "opname.h"
#include "xterm_opname.h"

namespace {

// The game runs in a directory of its own, so a binary named from here is named in full.
std::string Absoluut(const std::string& pad) {
  return std::filesystem::absolute(pad).lexically_normal();
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> a(argv + 1, argv + argc);
  // A write to a control client that has gone becomes an error, not the end of the bench.
  std::signal(SIGPIPE, SIG_IGN);
  try {
    if ((a.size() == 2 || a.size() == 3) && a[0] == "opname") {
      return bench::Opnemen(a[1], a.size() == 3 ? a[2] : "");
    }
    if (a.size() == 3 && a[0] == "xterm-opname") return bench::XtermOpname(Absoluut(a[1]), a[2]);
    if (!a.empty() && a[0] == "esc-fase") {
      const std::string binary = a.size() > 1 ? Absoluut(a[1]) : LANDWIJZER_BINARY;
      return bench::EscFase(binary,
                            {a.begin() + std::min<std::ptrdiff_t>(2, std::ssize(a)), a.end()});
    }
    if (a.size() >= 3 && a[0] == "meten") {
      return bench::Meten(Absoluut(a[1]), std::stod(a[2]), {a.begin() + 3, a.end()});
    }
  } catch (const std::exception& fout) {
    std::fprintf(stderr, "landwijzer_bench: %s\n", fout.what());
    return 1;
  }
  std::fprintf(stderr,
               "usage: landwijzer_bench meten BINARY SECONDS [PEER ...]\n"
               "       landwijzer_bench esc-fase [BINARY [OPTION ...]]\n"
               "       landwijzer_bench opname LOG [RAW]\n"
               "       landwijzer_bench xterm-opname BINARY DIR\n");
  return 2;
}
