// A class's LANDWIJ.HS held under its lock by another game (a teacher's terminal game, say), and
// what the server's replays do to the file meanwhile, told by the kernel as it happens: so a test
// can stop the server at a known step of a row's entry without guessing a moment.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

class TabelInZicht {
 public:
  // Opens the table `pad` (made when missing), takes its lock and watches it.
  explicit TabelInZicht(const std::string& pad);
  ~TabelInZicht();
  TabelInZicht(const TabelInZicht&) = delete;
  TabelInZicht& operator=(const TabelInZicht&) = delete;

  // Waits until another process did `wat` to the file (IN_OPEN, IN_MODIFY, IN_CLOSE_WRITE; also
  // when it happened before this call) or `ms` passed; whether it happened.
  bool Wacht(std::uint32_t wat, int ms);
  // Lets go of the lock; the watch goes on.
  void Loslaten();

 private:
  int bestand_ = -1;
  int zicht_ = -1;
  std::uint32_t gezien_ = 0;
};

// The one child process of `ouder`, or -1 when it has none.
pid_t KindVan(pid_t ouder);
