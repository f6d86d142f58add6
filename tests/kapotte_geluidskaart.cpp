// A sound card that never plays: loaded with LD_PRELOAD before ALSA, it answers every
// snd_pcm_writei with the number in KAPOTTE_KAART (0, -32 for -EPIPE, -5 for -EIO), forever.
// With KAPOTTE_KAART_HANGT set to open, writei, drop or close, that call of the card never
// returns instead (the other calls go to ALSA, writes too when KAPOTTE_KAART is unset).
// With KAPOTTE_KAART_KLOK set it writes to that file, when the process ends, two times in
// nanoseconds: from the load of the process to the first screen showing the title's
// "Software", and how long the process lived after it last gave back the terminal.
#include <alsa/asoundlib.h>
#include <dlfcn.h>
#include <string.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

long long Nu() {
  timespec nu{};
  clock_gettime(CLOCK_MONOTONIC, &nu);
  return nu.tv_sec * 1'000'000'000LL + nu.tv_nsec;
}

const long long geladen = Nu();  // the process starts: the loader runs this first
long long titel = -1;            // when the title first went to the terminal
long long teruggegeven = -1;     // when ncurses last left the screen

template <typename Functie>
Functie Echt(const char* naam) {
  return reinterpret_cast<Functie>(dlsym(RTLD_NEXT, naam));
}

// Whether the card hangs in the call `naam`: then it sleeps for good.
void Hangen(const char* naam) {
  const char* keuze = std::getenv("KAPOTTE_KAART_HANGT");
  if (keuze == nullptr || strcmp(keuze, naam) != 0) return;
  while (true) pause();
}

void Verslag() {
  const char* pad = std::getenv("KAPOTTE_KAART_KLOK");
  if (pad == nullptr || teruggegeven < 0) return;
  if (std::FILE* verslag = std::fopen(pad, "w")) {
    std::fprintf(verslag, "%lld\n%lld\n", titel < 0 ? -1 : titel - geladen, Nu() - teruggegeven);
    std::fclose(verslag);
  }
}

// Runs when the process exits through exit(), after main and its destructors.
__attribute__((destructor)) void BijExit() {
  Verslag();
}

}  // namespace

// A process that ends without exit() ends here.
extern "C" void _exit(int status) {
  Verslag();
  syscall(SYS_exit_group, status);
  __builtin_unreachable();
}

extern "C" int snd_pcm_open(snd_pcm_t** pcm, const char* naam, snd_pcm_stream_t stroom, int modus) {
  Hangen("open");
  using Open = int (*)(snd_pcm_t**, const char*, snd_pcm_stream_t, int);
  static const auto echt = Echt<Open>("snd_pcm_open");
  return echt(pcm, naam, stroom, modus);
}

extern "C" snd_pcm_sframes_t snd_pcm_writei(snd_pcm_t* pcm, const void* samples,
                                            snd_pcm_uframes_t aantal) {
  Hangen("writei");
  if (const char* antwoord = std::getenv("KAPOTTE_KAART")) {
    return std::strtol(antwoord, nullptr, 10);
  }
  using Writei = snd_pcm_sframes_t (*)(snd_pcm_t*, const void*, snd_pcm_uframes_t);
  static const auto echt = Echt<Writei>("snd_pcm_writei");
  return echt(pcm, samples, aantal);
}

extern "C" int snd_pcm_drop(snd_pcm_t* pcm) {
  Hangen("drop");
  using Drop = int (*)(snd_pcm_t*);
  static const auto echt = Echt<Drop>("snd_pcm_drop");
  return echt(pcm);
}

extern "C" int snd_pcm_close(snd_pcm_t* pcm) {
  Hangen("close");
  using Close = int (*)(snd_pcm_t*);
  static const auto echt = Echt<Close>("snd_pcm_close");
  return echt(pcm);
}

// What goes to the terminal: the first title screen is the first output with its makers' line.
extern "C" ssize_t write(int bestand, const void* bytes, size_t aantal) {
  using Write = ssize_t (*)(int, const void*, size_t);
  static const auto echt = Echt<Write>("write");
  if (titel < 0 && bestand == STDOUT_FILENO && memmem(bytes, aantal, "Software", 8) != nullptr) {
    titel = Nu();
  }
  return echt(bestand, bytes, aantal);
}

extern "C" int endwin() {
  using Endwin = int (*)();
  static const auto echt = Echt<Endwin>("endwin");
  const int uitkomst = echt == nullptr ? -1 : echt();
  teruggegeven = Nu();
  return uitkomst;
}
