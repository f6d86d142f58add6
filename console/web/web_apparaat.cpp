#include "console/web/web_apparaat.h"

#include <emscripten.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/buiten_wachten.h"
#include "console/cp437.h"
#include "console/toetsen.h"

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

}  // namespace

WebApparaat::WebApparaat() {
  RustMet(RustTot);
}

WebApparaat::~WebApparaat() {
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

// The page draws through the same code page table as the terminal, and makes its keys as the
// terminal's decoder does; a key code goes to the page as its one character, or 256 and the scan
// code of an extended key, or -1 for no key of the game's.
namespace {

int AlsCode(const std::string& toets) {
  const auto eerste = static_cast<unsigned char>(toets[0]);
  return toets.size() == 1 ? eerste : 256 + static_cast<unsigned char>(toets[1]);
}

// The keys with a name of their own, by the name a keydown event's `key` gives them.
struct GenoemdeToets {
  const char* naam;
  std::string toets;
};

const std::vector<GenoemdeToets>& GenoemdeToetsen() {
  static const std::vector<GenoemdeToets> kToetsen = {
      {"Enter", console::kEnter},         {"Backspace", console::kBackspace},
      {"Escape", console::kEsc},          {"Tab", console::kTab},
      {"ArrowUp", console::kOmhoog},      {"ArrowDown", console::kOmlaag},
      {"ArrowLeft", console::kLinks},     {"ArrowRight", console::kRechts},
      {"Home", console::kHome},           {"End", console::kEnd},
      {"PageUp", console::kPgUp},         {"PageDown", console::kPgDn},
      {"Insert", console::kIns},          {"Delete", console::kDel},
      {"F1", console::Functietoets(1)},   {"F2", console::Functietoets(2)},
      {"F3", console::Functietoets(3)},   {"F4", console::Functietoets(4)},
      {"F5", console::Functietoets(5)},   {"F6", console::Functietoets(6)},
      {"F7", console::Functietoets(7)},   {"F8", console::Functietoets(8)},
      {"F9", console::Functietoets(9)},   {"F10", console::Functietoets(10)},
      {"F11", console::Functietoets(11)}, {"F12", console::Functietoets(12)}};
  return kToetsen;
}

}  // namespace

extern "C" {

// The Unicode code point that shows CP437 code `code`.
EMSCRIPTEN_KEEPALIVE std::uint32_t lw_unicode(int code) {
  return console::Unicode(static_cast<std::uint8_t>(code));
}

// The name of the `i`-th key with a name of its own, or null past the last: the page reads
// them all once.
EMSCRIPTEN_KEEPALIVE const char* lw_toetsnaam(int i) {
  const auto& toetsen = GenoemdeToetsen();
  return i >= 0 && i < static_cast<int>(toetsen.size()) ? toetsen[i].naam : nullptr;
}

// The key code of the `i`-th key with a name of its own.
EMSCRIPTEN_KEEPALIVE int lw_toetsnaamcode(int i) {
  return AlsCode(GenoemdeToetsen().at(i).toets);
}

// Alt with the key that types ASCII `teken`, or -1 when the PC has no code for it.
EMSCRIPTEN_KEEPALIVE int lw_alt(int teken) {
  const std::string toets = console::MetAlt(static_cast<unsigned char>(teken));
  return toets == console::kOnbekend ? -1 : AlsCode(toets);
}

// The key of a typed character (as the terminal's decoder makes it).
EMSCRIPTEN_KEEPALIVE int lw_teken(std::uint32_t teken) {
  return AlsCode(console::Getypt(static_cast<char32_t>(teken)));
}
}
