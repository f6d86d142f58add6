#include "console/sound/alsa_geluidskaart.h"

#include <alsa/asoundlib.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "console/buiten_wachten.h"
#include "console/sound/synthesizer.h"

namespace console {
namespace {

constexpr int kSamplesPerSeconde = 48000;
constexpr unsigned kBufferMicroseconden = 50'000;     // the most the device may hold
constexpr Tijdstip kVoorsprong = 25'000'000;          // how far ahead of the clock we fill it
constexpr auto kTik = std::chrono::milliseconds(10);  // how often we top it up while it plays
constexpr Tijdstip kNaklank = 30'000'000;       // the device plays on this long after the last tone
constexpr Tijdstip kUiterlijk = 1'000'000'000;  // and stops this long after it, heard or not
constexpr auto kRusten = std::chrono::milliseconds(40);  // the silence played at the start
constexpr std::size_t kBlok = 1024;                      // samples made at a time
constexpr int kPogingen = 3;  // writes in a row that take nothing before the card counts as broken
// How long the game waits at its end for the sound thread to close the device.
constexpr auto kAfscheid = std::chrono::milliseconds(50);
// Entries handed over that the sound thread has not taken yet; it takes them every tick.
constexpr std::size_t kHoogstensWachtend = 4096;

// ALSA's complaints would land on stderr, over the game's screen.
void Zwijgen(const char*, int, const char*, int, const char*, ...) {}

// Keeps signals away from the threads started while it lives (ours and the sound plugin's), so
// that they always reach the game's own thread.
class SignalenWeg {
 public:
  SignalenWeg() {
    sigset_t alle;
    sigfillset(&alle);
    // A crash in such a thread must still reach the handler that gives the terminal back: the
    // kernel kills at once for a fault whose signal is blocked.
    for (int crash : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) sigdelset(&alle, crash);
    pthread_sigmask(SIG_BLOCK, &alle, &oud_);
  }
  ~SignalenWeg() { pthread_sigmask(SIG_SETMASK, &oud_, nullptr); }
  SignalenWeg(const SignalenWeg&) = delete;
  SignalenWeg& operator=(const SignalenWeg&) = delete;

 private:
  sigset_t oud_;
};

// 16-bit mono at our rate with a short buffer; the stream starts with the first sample written.
bool Instellen(snd_pcm_t* pcm) {
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                         kSamplesPerSeconde, 1, kBufferMicroseconden) < 0) {
    return false;
  }
  snd_pcm_sw_params_t* sw = nullptr;
  if (snd_pcm_sw_params_malloc(&sw) < 0) return false;
  const bool goed = snd_pcm_sw_params_current(pcm, sw) >= 0 &&
                    snd_pcm_sw_params_set_start_threshold(pcm, sw, 1) >= 0 &&
                    snd_pcm_sw_params(pcm, sw) >= 0;
  snd_pcm_sw_params_free(sw);
  return goed;
}

// What the game's thread and the sound thread share. The sound thread holds it as well, so that
// a thread left behind in a card that hangs never touches memory that was given back. The lock
// is never held during a call of ALSA: a card that hangs holds up the sound thread alone.
struct Gedeeld {
  std::mutex slot;                   // guards the rest
  std::condition_variable wekker;    // wakes the sound thread
  std::condition_variable gesloten;  // tells the game's thread that the card is closed
  std::vector<Klank> nieuw;          // entries handed over, not yet taken by the sound thread
  bool speelt = false;               // the card is open and plays: entries are taken
  bool stoppen = false;              // the game is closing the card
  bool klaar = false;                // the sound thread is done with the card
};

// The sound thread's own: the device and what it plays.
class Geluidsdraad {
 public:
  explicit Geluidsdraad(Gedeeld& gedeeld) : gedeeld_(gedeeld) {}
  // Throws away whatever the device still holds and closes it.
  ~Geluidsdraad() {
    if (pcm_ == nullptr) return;
    snd_pcm_drop(pcm_);
    snd_pcm_close(pcm_);
  }
  Geluidsdraad(const Geluidsdraad&) = delete;
  Geluidsdraad& operator=(const Geluidsdraad&) = delete;

  // Opens the device, however long that takes, and plays until the game closes the card or the
  // device fails for good; entries handed over before it plays are not heard.
  void Draai() {
    if (!Openen()) return;
    {
      std::lock_guard slot(gedeeld_.slot);
      gedeeld_.speelt = true;
    }
    if (!Rusten()) return;
    Spelen();
    std::lock_guard slot(gedeeld_.slot);
    gedeeld_.speelt = false;  // failed for good: the rest of the run is silent
    gedeeld_.nieuw.clear();
  }

 private:
  bool Openen() {
    if (snd_pcm_open(&pcm_, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
      pcm_ = nullptr;
      return false;
    }
    return Instellen(pcm_);
  }

  // Asleep while nothing plays; while something does, it keeps the device filled a little ahead
  // of the clock and stops it once only silence is left. Returns when the game closes the card
  // or the device has failed for good.
  void Spelen() {
    std::optional<Synthesizer> speaker;  // while the device plays
    Tijdstip verschil = 0;  // the queue's clock minus ours, fixed when the device starts
    std::vector<Klank> genomen;
    while (true) {
      {
        std::unique_lock slot(gedeeld_.slot);
        const auto wakker = [this] { return gedeeld_.stoppen || !gedeeld_.nieuw.empty(); };
        if (speaker) {
          gedeeld_.wekker.wait_for(slot, kTik, wakker);
        } else {
          gedeeld_.wekker.wait(slot, wakker);
        }
        if (gedeeld_.stoppen) return;
        genomen.swap(gedeeld_.nieuw);
      }
      if (!speaker) {
        // The first entry after a silence is due now: the queue was empty when it came.
        if (snd_pcm_prepare(pcm_) < 0) {
          genomen.clear();
          continue;
        }
        speaker.emplace(kSamplesPerSeconde, genomen.front().begin);
        verschil = genomen.front().begin - Monotoon();
      }
      for (const Klank& klank : genomen) speaker->Voeg(klank);
      genomen.clear();

      const Tijdstip nu = Monotoon() + verschil;
      const bool kapot = !Voeden(*speaker, nu + kVoorsprong);
      if (kapot || Uitgeklonken(*speaker, nu)) {
        snd_pcm_drop(pcm_);  // only silence is left in it
        speaker.reset();
        gemaakt_.clear();
        geschreven_ = 0;
      }
      if (kapot) return;
    }
  }

  // A sound server keeps a stream that was set up but never started running, silence and all,
  // at a cost of a percent of a core; once it has played and stopped it rests. So the device
  // first plays a moment of silence; entries that come meanwhile wait for it. False when the
  // game closes the card meanwhile.
  bool Rusten() {
    const snd_pcm_sframes_t ruimte = snd_pcm_avail_update(pcm_);
    std::vector<std::int16_t> stilte(
        static_cast<std::size_t>(std::max<snd_pcm_sframes_t>(ruimte, 0)));
    if (snd_pcm_writei(pcm_, stilte.data(), stilte.size()) < 0) return true;
    bool stoppen = false;
    {
      std::unique_lock slot(gedeeld_.slot);
      stoppen = gedeeld_.wekker.wait_for(slot, kRusten, [this] { return gedeeld_.stoppen; });
    }
    snd_pcm_drop(pcm_);
    return !stoppen;
  }

  // Hands the device the samples up to the moment `tot`, as many as it takes now; false when
  // it has failed for good. Returns after a few writes that take nothing, so that the sound
  // thread looks at the stop request again whatever the device does.
  bool Voeden(Synthesizer& speaker, Tijdstip tot) {
    int mislukt = 0;  // writes in a row that took nothing
    while (true) {
      if (geschreven_ == gemaakt_.size()) {
        const Tijdstip tekort = tot - speaker.Positie();
        if (tekort <= 0) return true;
        gemaakt_.resize(std::min<std::size_t>(
            kBlok, static_cast<std::size_t>(tekort * kSamplesPerSeconde / 1'000'000'000) + 1));
        speaker.Vul(gemaakt_);
        geschreven_ = 0;
      }
      const snd_pcm_sframes_t aantal =
          snd_pcm_writei(pcm_, gemaakt_.data() + geschreven_, gemaakt_.size() - geschreven_);
      if (aantal == -EAGAIN) return true;  // full: the rest goes at the next top-up
      if (aantal > 0) {
        geschreven_ += static_cast<std::size_t>(aantal);
        mislukt = 0;
        continue;
      }
      // Nothing taken. An underrun or a suspend clears once the device starts again where we
      // are; a fault that comes back write after write does not.
      if (++mislukt == kPogingen) return false;
      if (aantal < 0 && snd_pcm_recover(pcm_, static_cast<int>(aantal), 1) < 0) return false;
    }
  }

  // Whether the end of the last entry has been heard, so that stopping the device now cuts off
  // nothing but silence. A device that no longer plays counts as heard after a while.
  bool Uitgeklonken(const Synthesizer& speaker, Tijdstip nu) {
    if (nu < speaker.Einde() + kNaklank) return false;
    if (nu >= speaker.Einde() + kUiterlijk) return true;
    snd_pcm_sframes_t inApparaat = 0;
    if (snd_pcm_delay(pcm_, &inApparaat) < 0) return true;
    const auto nogTeHoren =
        static_cast<Tijdstip>(gemaakt_.size() - geschreven_) + std::max<Tijdstip>(inApparaat, 0);
    return speaker.Positie() - nogTeHoren * 1'000'000'000 / kSamplesPerSeconde >= speaker.Einde();
  }

  Gedeeld& gedeeld_;
  snd_pcm_t* pcm_ = nullptr;
  std::vector<std::int16_t> gemaakt_;  // samples made
  std::size_t geschreven_ = 0;         // how many of them the device has taken
};

void GeluidsdraadDraaien(const std::shared_ptr<Gedeeld>& gedeeld) {
  Geluidsdraad(*gedeeld).Draai();  // the device is closed when this returns
  std::lock_guard slot(gedeeld->slot);
  gedeeld->klaar = true;
  gedeeld->gesloten.notify_all();
}

std::atomic<bool> achtergelaten{false};

class AlsaGeluidskaart final : public Geluidskaart {
 public:
  AlsaGeluidskaart() {
    // Signals stay away from the sound thread and from the threads of the sound plugin, which
    // it starts and which take its mask.
    const SignalenWeg signalenWeg;
    draad_ = std::thread(GeluidsdraadDraaien, gedeeld_);
  }

  // Has the sound thread close the device and waits a moment for it; a thread that does not
  // answer in time is left behind in its card, and the game goes on to its end without it.
  ~AlsaGeluidskaart() override {
    std::unique_lock slot(gedeeld_->slot);
    gedeeld_->stoppen = true;
    gedeeld_->wekker.notify_one();
    const bool klaar =
        gedeeld_->gesloten.wait_for(slot, kAfscheid, [this] { return gedeeld_->klaar; });
    slot.unlock();
    if (klaar) {
      draad_.join();
      return;
    }
    draad_.detach();
    achtergelaten = true;
  }
  AlsaGeluidskaart(const AlsaGeluidskaart&) = delete;
  AlsaGeluidskaart& operator=(const AlsaGeluidskaart&) = delete;

  void Speel(const Klank& klank) override {
    {
      std::lock_guard slot(gedeeld_->slot);
      // Not heard before the device plays; and a thread held up in its card takes nothing, so
      // what it has not taken is kept within bounds.
      if (!gedeeld_->speelt || gedeeld_->nieuw.size() >= kHoogstensWachtend) return;
      gedeeld_->nieuw.push_back(klank);
    }
    gedeeld_->wekker.notify_one();
  }

 private:
  std::shared_ptr<Gedeeld> gedeeld_ = std::make_shared<Gedeeld>();
  std::thread draad_;
};

}  // namespace

std::unique_ptr<Geluidskaart> AlsaGeluidskaartOpenen() {
  snd_lib_error_set_handler(Zwijgen);
  try {
    return std::make_unique<AlsaGeluidskaart>();
  } catch (const std::system_error&) {
    // No thread to be had (too little address space for its stack, or the user's processes at
    // their limit): the game plays on without sound, as when there is no card.
    return nullptr;
  }
}

bool GeluidsdraadAchtergelaten() {
  return achtergelaten;
}

}  // namespace console
