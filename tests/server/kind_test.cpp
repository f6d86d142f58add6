/*
 * Hands InKind work that returns, spins, sleeps, throws or aborts, and checks what comes back and,
 * for the work that fails, how long that took.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>

#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>

#include "server/kind.h"

namespace {

using Klok = std::chrono::steady_clock;

double SecondenSinds(Klok::time_point begin) {
  return std::chrono::duration<double>(Klok::now() - begin).count();
}

}  // namespace

TEST(Kind, GeeftDeTekstVanHetWerk) {
  EXPECT_EQ(InKind([] { return std::string(100'000, 'x'); }), std::string(100'000, 'x'));
}

// A replay that runs away, sleeps for ever or breaks is ended, and the server goes on.
TEST(Kind, WerkDatOpholdtOfBreektGeeftNietsEnWordtBeeindigd) {
  const KindGrenzen grenzen{1, 3000};
  struct {
    const char* naam;
    std::function<std::string()> werk;
    double binnen;  // seconds
  } gevallen[] = {
      {"runs away on the processor",
       [] {
         // volatile makes each step of the loop an effect the compiler must keep, so the processor
         // stays busy.
         volatile unsigned long i = 0;
         for (;;) i = static_cast<unsigned long>(i) + 1;
         return std::string();
       },
       2.9},
      {"sleeps for ever",
       [] {
         // pause returns after a handled signal, so the loop puts the process back to sleep.
         for (;;) pause();
         return std::string();
       },
       3.9},
      {"throws", []() -> std::string { throw std::runtime_error("broken"); }, 1},
      {"aborts", []() -> std::string { std::abort(); }, 1},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    // The clock starts anew per case; the spinning work has to end sooner (2.9 s) than the
    // sleeping work (3.9 s).
    const auto begin = Klok::now();
    EXPECT_FALSE(InKind(g.werk, grenzen).has_value());
    EXPECT_LT(SecondenSinds(begin), g.binnen);
  }
}
