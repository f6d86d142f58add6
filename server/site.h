// The built page, read into memory once at the start: each file with its type, and gzipped once
// where that makes it smaller.
#pragma once

#include <map>
#include <optional>
#include <string>

struct SiteBestand {
  std::string type;
  std::string inhoud;
  std::string gzip;  // empty where gzip does not make it smaller
};

class Site {
 public:
  // Reads the files under `map`; false (with the reason) when it holds no index.html or more
  // than the site may weigh.
  bool Laden(const std::string& map, std::string& reden);
  // The file of a URL's path ("/" is index.html); nothing for a path that is not a file of it.
  const SiteBestand* Zoek(const std::string& pad) const;

 private:
  std::map<std::string, SiteBestand> bestanden_;  // by path from the root, "/index.html"
};
