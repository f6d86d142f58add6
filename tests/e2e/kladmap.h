// A scratch directory of a test, removed with all it holds when the test is done.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace e2e {

class Kladmap {
 public:
  Kladmap() {
    std::string sjabloon = std::filesystem::temp_directory_path() / "landwijzer-klad-XXXXXX";
    if (mkdtemp(sjabloon.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    pad_ = sjabloon;
  }
  ~Kladmap() {
    std::error_code genegeerd;
    std::filesystem::remove_all(pad_, genegeerd);
  }
  Kladmap(const Kladmap&) = delete;
  Kladmap& operator=(const Kladmap&) = delete;
  const std::filesystem::path& Pad() const { return pad_; }

 private:
  std::filesystem::path pad_;
};

// A path in single quotes for /bin/sh.
inline std::string Aangehaald(const std::filesystem::path& pad) {
  return "'" + pad.string() + "'";
}

}  // namespace e2e
