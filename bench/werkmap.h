// A temporary directory for one run of the bench, a fresh sub-directory for each pane's HOME;
// removed at the end of the run.
#pragma once

#include <filesystem>

namespace bench {

class Werkmap {
 public:
  Werkmap();
  ~Werkmap();
  Werkmap(const Werkmap&) = delete;
  Werkmap& operator=(const Werkmap&) = delete;

  // A new directory name under it, not yet made.
  std::filesystem::path Volgende();

 private:
  std::filesystem::path map_;
  int volgnummer_ = 0;
};

}  // namespace bench
