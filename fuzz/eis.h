// The checks of the fuzz targets: a property that fails says which and stops the run as a crash,
// so that libFuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void Eis(bool waar, const char* wat) {
  if (waar) return;
  std::fprintf(stderr, "fuzz: %s\n", wat);
  std::abort();
}
