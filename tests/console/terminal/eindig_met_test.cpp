// How the program ends after a signal that ends it, in a child process of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "console/terminal/signalen.h"

namespace {

// The soft limit on core files of process `pid`, as the kernel shows it ("0", "unlimited").
std::string KernLimiet(pid_t pid) {
  std::ifstream limieten("/proc/" + std::to_string(pid) + "/limits");
  const std::string kop = "Max core file size";
  for (std::string regel; std::getline(limieten, regel);) {
    if (regel.compare(0, kop.size(), kop) != 0) continue;
    std::istringstream velden(regel.substr(kop.size()));
    std::string zacht;
    velden >> zacht;
    return zacht;
  }
  return "(none)";
}

TEST(EindigMet, EenSignaalMetKernbestandLaatGeenKernbestandAchterOokWaarDeSpelerErEenToestaat) {
  rlimit kern{};
  ASSERT_EQ(getrlimit(RLIMIT_CORE, &kern), 0);
  if (kern.rlim_max == 0) GTEST_SKIP() << "no process here may leave a core file";
  for (const int signaal : {SIGQUIT, SIGXCPU, SIGXFSZ, SIGSYS, SIGTRAP}) {
    std::string sjabloon = (std::filesystem::temp_directory_path() / "landwijzer-XXXXXX").string();
    ASSERT_NE(mkdtemp(sjabloon.data()), nullptr);
    const std::filesystem::path map = sjabloon;
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      // A player who allows core files (ulimit -c unlimited), in a directory of their own.
      kern.rlim_cur = kern.rlim_max;
      if (chdir(map.c_str()) != 0 || setrlimit(RLIMIT_CORE, &kern) != 0) _exit(1);
      console::EindigMet(signaal);
    }
    // The child ended but is not yet reaped: its limits are still there to read.
    siginfo_t info{};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(kind), &info, WEXITED | WNOWAIT), 0);
    EXPECT_EQ(KernLimiet(kind), "0") << strsignal(signaal);
    int status = 0;
    ASSERT_EQ(waitpid(kind, &status, 0), kind);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signaal) << strsignal(signaal);
    // Where the kernel writes cores into the current directory, this is what the player sees.
    EXPECT_TRUE(std::filesystem::is_empty(map)) << strsignal(signaal);
    std::filesystem::remove_all(map);
  }
}

}  // namespace
