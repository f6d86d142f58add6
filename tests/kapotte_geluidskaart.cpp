// A sound card that never plays: loaded with LD_PRELOAD before ALSA, it answers every
// snd_pcm_writei with the number in KAPOTTE_KAART (0, -32 for -EPIPE, -5 for -EIO), forever.
// With KAPOTTE_KAART_KLOK set it also writes to that file how long the process lived after it
// last gave back the terminal, in nanoseconds: the time its exit took, whatever the card did.
#include <alsa/asoundlib.h>
#include <dlfcn.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace {

long long Nu() {
  timespec nu{};
  clock_gettime(CLOCK_MONOTONIC, &nu);
  return nu.tv_sec * 1'000'000'000LL + nu.tv_nsec;
}

long long teruggegeven = -1;  // when ncurses last left the screen

// Runs when the process exits, after main and its destructors: the sound thread is joined.
__attribute__((destructor)) void Verslag() {
  const char* pad = std::getenv("KAPOTTE_KAART_KLOK");
  if (pad == nullptr || teruggegeven < 0) return;
  if (std::FILE* verslag = std::fopen(pad, "w")) {
    std::fprintf(verslag, "%lld\n", Nu() - teruggegeven);
    std::fclose(verslag);
  }
}

}  // namespace

extern "C" snd_pcm_sframes_t snd_pcm_writei(snd_pcm_t*, const void*, snd_pcm_uframes_t) {
  const char* antwoord = std::getenv("KAPOTTE_KAART");
  return antwoord == nullptr ? 0 : std::strtol(antwoord, nullptr, 10);
}

extern "C" int endwin() {
  using Endwin = int (*)();
  static const auto echt = reinterpret_cast<Endwin>(dlsym(RTLD_NEXT, "endwin"));
  const int uitkomst = echt == nullptr ? -1 : echt();
  teruggegeven = Nu();
  return uitkomst;
}
