// The real landwijzer-klas as a process of the test's: its commands run to their end, and its
// server started on a port of the system's choosing, with a client for it.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include <httplib.h>

struct Uitvoer {
  int status = -1;  // the exit status; -1 when it did not exit by itself
  std::string uit;  // its standard output
};

// Runs landwijzer-klas with these arguments to its end.
Uitvoer KlasOpdracht(const std::vector<std::string>& argumenten);

// A class made in `map` by `nieuw`: its code and the teacher's key.
struct NieuweKlas {
  std::string code, sleutel;
};
NieuweKlas KlasMakenIn(const std::string& map, const std::string& naam);

class KlasServer {
 public:
  // Serves `map` with a site of one index.html made in `site`, or the site given.
  KlasServer(const std::string& map, const std::string& site);
  ~KlasServer();
  KlasServer(const KlasServer&) = delete;
  KlasServer& operator=(const KlasServer&) = delete;

  httplib::Client& Client() { return *client_; }
  const std::string& Adres() const { return adres_; }
  pid_t Pid() const { return pid_; }
  // Ends it with this signal and gives its exit status (-1 when a signal ended it).
  int Stop(int signaal);

 private:
  pid_t pid_ = -1;
  std::string adres_;  // "http://127.0.0.1:PORT"
  std::unique_ptr<httplib::Client> client_;
};
