// LANDWIJ.HS lives in the current directory. An input runs in a temporary directory of the run's
// own and goes back after it, so libFuzzer finds its corpus and writes its finds where it started.
#pragma once

#include <filesystem>

#include "highscore/tijdelijke_map.h"

class InWerkmap {
 public:
  InWerkmap() : terug_(std::filesystem::current_path()) {
    static const TijdelijkeMap map;  // made (and entered) once, removed when the run ends
    std::filesystem::current_path(map.pad());
  }
  ~InWerkmap() { std::filesystem::current_path(terug_); }
  InWerkmap(const InWerkmap&) = delete;
  InWerkmap& operator=(const InWerkmap&) = delete;

 private:
  std::filesystem::path terug_;
};
