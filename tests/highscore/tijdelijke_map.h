// A fresh temporary directory as the current directory of a test, and the bytes of the files in
// it. The directory is open to every user, so a child that runs as an unprivileged user can use it.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>

class TijdelijkeMap {
 public:
  // As the current directory; a test whose threads each need a directory of their own takes it
  // with `Werkmap::Blijft`, since the current directory is the whole process's.
  enum class Werkmap { Wordt, Blijft };
  explicit TijdelijkeMap(Werkmap werkmap = Werkmap::Wordt) {
    std::string sjabloon = (std::filesystem::temp_directory_path() / "landwijzer-XXXXXX").string();
    if (mkdtemp(sjabloon.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    pad_ = sjabloon;
    std::filesystem::permissions(pad_, std::filesystem::perms(0755));
    if (werkmap == Werkmap::Wordt) {
      terug_ = std::filesystem::current_path();
      std::filesystem::current_path(pad_);
    }
  }
  ~TijdelijkeMap() {
    if (!terug_.empty()) std::filesystem::current_path(terug_);
    std::error_code genegeerd;
    std::filesystem::permissions(pad_, std::filesystem::perms(0755), genegeerd);
    std::filesystem::remove_all(pad_, genegeerd);
  }
  TijdelijkeMap(const TijdelijkeMap&) = delete;
  TijdelijkeMap& operator=(const TijdelijkeMap&) = delete;

  const std::filesystem::path& pad() const { return pad_; }

 private:
  std::filesystem::path terug_;
  std::filesystem::path pad_;
};

inline std::string LeesBytes(const std::filesystem::path& pad) {
  std::ifstream in(pad, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void SchrijfBytes(const std::filesystem::path& pad, const std::string& bytes) {
  std::ofstream(pad, std::ios::binary) << bytes;
}

// One record as the file holds it: the name's 15 bytes as given, the score least significant
// byte first.
inline std::string Record(const std::string& naam15, std::int32_t score) {
  if (naam15.size() != 15) throw std::invalid_argument("a name field has 15 bytes");
  std::string record = naam15;
  const auto waarde = static_cast<std::uint32_t>(score);
  for (int i = 0; i < 4; ++i) record.push_back(static_cast<char>(waarde >> (8 * i) & 0xFF));
  return record;
}

// Runs `werk` in a child process as an unprivileged user (nobody when the tests run as root, for
// whom permissions do not bind) and gives back the text it returns.
inline std::string AlsGewoneGebruiker(const std::function<std::string()>& werk) {
  int pijp[2];
  if (pipe(pijp) != 0) throw std::runtime_error("pipe failed");
  const pid_t kind = fork();
  if (kind < 0) throw std::runtime_error("fork failed");
  if (kind == 0) {
    close(pijp[0]);
    std::string uitkomst;
    if (geteuid() == 0) {
      const passwd* niemand = getpwnam("nobody");
      const uid_t uid = niemand ? niemand->pw_uid : 65534;
      const gid_t gid = niemand ? niemand->pw_gid : 65534;
      if (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 ||
          setresuid(uid, uid, uid) != 0) {
        uitkomst = "could not become an unprivileged user";
      }
    }
    if (uitkomst.empty()) {
      try {
        uitkomst = werk();
      } catch (const std::exception& fout) {
        uitkomst = std::string("exception: ") + fout.what();
      }
    }
    const char* rest = uitkomst.data();
    std::size_t over = uitkomst.size();
    while (over > 0) {
      const ssize_t deel = write(pijp[1], rest, over);
      if (deel <= 0) break;
      rest += deel;
      over -= static_cast<std::size_t>(deel);
    }
    _exit(0);
  }
  close(pijp[1]);
  std::string uitkomst;
  char blok[256];
  for (ssize_t deel; (deel = read(pijp[0], blok, sizeof blok)) > 0;) uitkomst.append(blok, deel);
  close(pijp[0]);
  int status = 0;
  waitpid(kind, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) uitkomst += " (child did not exit cleanly)";
  return uitkomst;
}
