// A sound card that never plays: loaded with LD_PRELOAD before ALSA, it answers every
// snd_pcm_writei with the number in KAPOTTE_KAART (0, -32 for -EPIPE, -5 for -EIO), forever.
#include <alsa/asoundlib.h>

#include <cstdlib>

extern "C" snd_pcm_sframes_t snd_pcm_writei(snd_pcm_t*, const void*, snd_pcm_uframes_t) {
  const char* antwoord = std::getenv("KAPOTTE_KAART");
  return antwoord == nullptr ? 0 : std::strtol(antwoord, nullptr, 10);
}
