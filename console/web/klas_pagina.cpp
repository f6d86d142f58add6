/*
 * Passes a game's start and end to the page's `Module.lw.klas`, which must exist for both calls;
 * the start suspends the program until the page's promise settles.
 */
#include "console/web/klas_pagina.h"

#include <emscripten.h>

namespace console {
namespace {

// clang-format off
EM_JS(int, lw_klas, (), { return Module.lw.klas ? 1 : 0; });
EM_ASYNC_JS(double, lw_klas_begin, (), { return await Module.lw.klas.begin(); });
// UTF8ToString stops after `lengte` bytes or at an earlier NUL, so `opname` arrives whole only as
// UTF-8 text without zero bytes.
EM_JS(void, lw_klas_einde, (const char* opname, int lengte, int afgebroken), {
  Module.lw.klas.einde(UTF8ToString(opname, lengte), afgebroken !== 0);
});
// clang-format on

}  // namespace

bool IsKlasPagina() {
  return lw_klas() != 0;
}

double KlasBegin() {
  return lw_klas_begin();
}

void KlasEinde(const std::string& opname, bool afgebroken) {
  lw_klas_einde(opname.c_str(), static_cast<int>(opname.size()), afgebroken ? 1 : 0);
}

}  // namespace console
