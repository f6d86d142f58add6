// Whether the game and the tests are built with AddressSanitizer, whose runtime needs address
// space, descriptors and faults of its own: a test of those limits skips there.
#pragma once

namespace e2e {

constexpr bool MetSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#else
  return false;
#endif
#else
  return false;
#endif
}

}  // namespace e2e
