#include "console/web/web_apparaat.h"

#include <emscripten.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/buiten_wachten.h"
#include "console/gedeeld_slot.h"

namespace console {
namespace {

// The page reads the cells straight from memory: three bytes each, code, foreground, background.
static_assert(sizeof(Cel) == 3 && offsetof(Cel, teken) == 0 && offsetof(Cel, voorgrond) == 1 &&
              offsetof(Cel, achtergrond) == 2);

// clang-format off
EM_JS(double, lw_nu, (), { return Module.lw.klok.nu(); });
EM_ASYNC_JS(void, lw_wacht, (double tot), { await Module.lw.klok.wacht(tot); });
EM_JS(int, lw_toetsen, (std::uint8_t* buffer, int ruimte), {
  return Module.lw.toetsen.geef(HEAPU8.subarray(buffer, buffer + ruimte));
});
EM_JS(void, lw_toon, (const std::uint8_t* cellen, int lengte, int rij, int kolom, int zichtbaar), {
  Module.lw.scherm.toon(HEAPU8.subarray(cellen, cellen + lengte), rij, kolom, zichtbaar !== 0);
});
EM_JS(void, lw_speel, (double frequentie, double begin, double duur, double klinkt), {
  Module.lw.geluid.speel(frequentie, begin, duur, klinkt);
});
EM_JS(double, lw_middernacht, (), {
  const nu = new Date();
  return nu.getHours() * 3600 + nu.getMinutes() * 60 + nu.getSeconds() + nu.getMilliseconds() / 1000;
});
EM_ASYNC_JS(int, lw_slot_neem, (), { return (await Module.lw.slot.neem()) ? 1 : 0; });
EM_ASYNC_JS(void, lw_slot_laat_los, (), { await Module.lw.slot.laatLos(); });
EM_JS(int, lw_mono, (), { return Module.lw.mono ? 1 : 0; });
EM_JS(void, lw_einde, (), { Module.lw.einde(); });
// clang-format on

constexpr double kNsPerMs = 1e6;

double NaarMs(Tijdstip tijd) {
  return static_cast<double>(tijd) / kNsPerMs;
}

// The page has no signals: the lock wait's pause only gives the browser its turn (Asyncify).
void RustTot(std::int64_t tot) {
  const std::int64_t rest = tot - Monotoon();
  if (rest > 0) emscripten_sleep(static_cast<unsigned>(rest / 1'000'000 + 1));
}

// The lock over the browser's windows: the page answers once it has the table in the file, and
// lets go once what the game wrote is kept.
bool SlotNemen() {
  return lw_slot_neem() != 0;
}

void SlotLoslaten() {
  lw_slot_laat_los();
}

}  // namespace

WebApparaat::WebApparaat() {
  RustMet(RustTot);
  GedeeldSlotMet({SlotNemen, SlotLoslaten});
}

WebApparaat::~WebApparaat() {
  GedeeldSlotMet({});
  RustMet(nullptr);
}

Tijdstip WebApparaat::Nu() {
  return static_cast<Tijdstip>(lw_nu() * kNsPerMs);
}

std::vector<std::string> WebApparaat::WachtOpInvoer(Tijdstip tot) {
  std::vector<std::string> toetsen = HaalToetsen();
  while (toetsen.empty() && Nu() < tot) {
    // kNooit is a wait with no deadline: the page's Infinity.
    lw_wacht(tot == kNooit ? INFINITY : NaarMs(tot));
    toetsen = HaalToetsen();
  }
  return toetsen;
}

std::vector<std::string> WebApparaat::HaalToetsen() {
  // Each key as its length and its bytes: one character, or NUL and a scan code.
  std::array<std::uint8_t, 256> buffer{};
  const int lengte = lw_toetsen(buffer.data(), static_cast<int>(buffer.size()));
  std::vector<std::string> toetsen;
  for (int i = 0; i < lengte; i += 1 + buffer[i]) {
    toetsen.emplace_back(reinterpret_cast<const char*>(&buffer[i + 1]), buffer[i]);
  }
  return toetsen;
}

void WebApparaat::Toon(const Beeld& beeld) {
  lw_toon(&beeld.cellen[0].teken, static_cast<int>(sizeof(beeld.cellen)), beeld.cursorRij,
          beeld.cursorKolom, beeld.cursorZichtbaar ? 1 : 0);
}

void WebApparaat::Speel(const Klank& klank) {
  lw_speel(klank.frequentie, NaarMs(klank.begin), NaarMs(klank.duur), NaarMs(klank.klinkt));
}

double WebApparaat::SecondenSindsMiddernacht() {
  return lw_middernacht();
}

Weergave WebApparaat::Soort() {
  return lw_mono() != 0 ? Weergave::Monochroom : Weergave::Kleur;
}

void WebApparaat::Einde() {
  lw_einde();
}

}  // namespace console
