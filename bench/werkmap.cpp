/*
 * Makes a uniquely named temporary directory and removes it with all its contents when the object
 * goes.
 */
#include "werkmap.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace bench {

Werkmap::Werkmap() {
  std::string sjabloon = std::filesystem::temp_directory_path() / "landwijzer-bench-XXXXXX";
  // mkdtemp fills in the X's in place, so the string must be writable.
  if (mkdtemp(sjabloon.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  map_ = sjabloon;
}

Werkmap::~Werkmap() {
  std::error_code fout;
  // With an error code, a failed removal does not throw from the destructor.
  std::filesystem::remove_all(map_, fout);
}

std::filesystem::path Werkmap::Volgende() {
  return map_ / std::to_string(++volgnummer_);
}

}  // namespace bench
