/*
 * Makes random codes and seeds from the kernel's random source, and checks and compares codes that
 * come in. Making and checking share one alphabet, so a code made here passes IsCode for its own
 * length.
 */
#include "server/codes.h"

#include <sys/random.h>

#include <array>
#include <cstdint>

namespace {

constexpr std::string_view kAlfabet = "abcdefghijkmnpqrstuvwxyz23456789";
// The mask with 31 below reaches indexes 0 to 31, so another size would leave letters unused or
// read past the end.
static_assert(kAlfabet.size() == 32);

// Fills `bytes` from the system's random source; false when it cannot.
bool WillekeurigeBytes(std::uint8_t* bytes, std::size_t aantal) {
  std::size_t gevuld = 0;
  while (gevuld < aantal) {
    // getrandom may fill only part of the request, hence the loop over what is left.
    const ssize_t deel = getrandom(bytes + gevuld, aantal - gevuld, 0);
    if (deel <= 0) return false;
    gevuld += static_cast<std::size_t>(deel);
  }
  return true;
}

}  // namespace

std::string WillekeurigeCode(std::size_t tekens) {
  std::array<std::uint8_t, 64> bytes{};
  // A request for more than 64 characters gives the same empty string as a failing source, so
  // callers test for empty.
  if (tekens > bytes.size() || !WillekeurigeBytes(bytes.data(), tekens)) return {};
  std::string code;
  // 256 is a multiple of 32: each byte's low five bits are uniform.
  for (std::size_t i = 0; i < tekens; ++i) code += kAlfabet[bytes[i] & 31];
  return code;
}

bool IsCode(std::string_view tekst, std::size_t tekens) {
  if (tekst.size() != tekens) return false;
  for (const char c : tekst) {
    if (kAlfabet.find(c) == std::string_view::npos) return false;
  }
  return true;
}

bool GelijkInConstanteTijd(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned verschil = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Differences pile up in `verschil` and the loop never stops early; leaving at the first
    // difference would let the time show how much of the start matches.
    verschil |= static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]);
  }
  return verschil == 0;
}

double WillekeurigZaad() {
  std::uint32_t r = 0;
  WillekeurigeBytes(reinterpret_cast<std::uint8_t*>(&r), sizeof r);
  constexpr std::uint32_t kStappen = 86400U * 1024U;
  // The remainder is at most 86400 * 1024 - 1, so the seed stays below 86400, the bound that
  // TokenInnemen tests when it reads one back.
  return static_cast<double>(r % kStappen) / 1024.0;
}
