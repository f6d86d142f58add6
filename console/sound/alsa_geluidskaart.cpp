#include "console/sound/alsa_geluidskaart.h"

#include <alsa/asoundlib.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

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

// ALSA's complaints would land on stderr, over the game's screen.
void Zwijgen(const char*, int, const char*, int, const char*, ...) {}

Tijdstip Klok() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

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

class AlsaGeluidskaart final : public Geluidskaart {
 public:
  explicit AlsaGeluidskaart(snd_pcm_t* pcm) : pcm_(pcm), draad_([this] { Draai(); }) {}

  // Stops the sound thread, throws away whatever the device still holds and closes it.
  ~AlsaGeluidskaart() override {
    {
      std::lock_guard slot(slot_);
      stoppen_ = true;
    }
    wekker_.notify_one();
    draad_.join();
    snd_pcm_drop(pcm_);
    snd_pcm_close(pcm_);
  }
  AlsaGeluidskaart(const AlsaGeluidskaart&) = delete;
  AlsaGeluidskaart& operator=(const AlsaGeluidskaart&) = delete;

  void Speel(const Klank& klank) override {
    {
      std::lock_guard slot(slot_);
      nieuw_.push_back(klank);
    }
    wekker_.notify_one();
  }

 private:
  // The sound thread: asleep while nothing plays; while something does, it keeps the device
  // filled a little ahead of the clock and stops it once only silence is left.
  void Draai() {
    Rusten();
    std::optional<Synthesizer> speaker;  // while the device plays
    Tijdstip verschil = 0;  // the queue's clock minus ours, fixed when the device starts
    const auto wakker = [this] { return stoppen_ || !nieuw_.empty(); };
    std::unique_lock slot(slot_);
    while (true) {
      if (!speaker) {
        wekker_.wait(slot, wakker);
        if (stoppen_) return;
        if (kapot_) {
          nieuw_.clear();  // the rest of the run is silent
          continue;
        }
        // The first entry after a silence is due now: the queue was empty when it came.
        if (snd_pcm_prepare(pcm_) < 0) {
          nieuw_.clear();
          continue;
        }
        speaker.emplace(kSamplesPerSeconde, nieuw_.front().begin);
        verschil = nieuw_.front().begin - Klok();
      }
      for (const Klank& klank : nieuw_) speaker->Voeg(klank);
      nieuw_.clear();
      slot.unlock();

      const Tijdstip nu = Klok() + verschil;
      kapot_ = !Voeden(*speaker, nu + kVoorsprong);
      if (kapot_ || Uitgeklonken(*speaker, nu)) {
        snd_pcm_drop(pcm_);  // only silence is left in it
        speaker.reset();
        gemaakt_.clear();
        geschreven_ = 0;
      }

      slot.lock();
      if (stoppen_) return;
      if (speaker) wekker_.wait_for(slot, kTik, wakker);
    }
  }

  // A sound server keeps a stream that was set up but never started running, silence and all,
  // at a cost of a percent of a core; once it has played and stopped it rests. So the device
  // first plays a moment of silence; entries that come meanwhile wait for it.
  void Rusten() {
    const snd_pcm_sframes_t ruimte = snd_pcm_avail_update(pcm_);
    std::vector<std::int16_t> stilte(
        static_cast<std::size_t>(std::max<snd_pcm_sframes_t>(ruimte, 0)));
    if (snd_pcm_writei(pcm_, stilte.data(), stilte.size()) < 0) return;
    std::unique_lock slot(slot_);
    wekker_.wait_for(slot, kRusten, [this] { return stoppen_; });
    snd_pcm_drop(pcm_);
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

  snd_pcm_t* pcm_;
  std::mutex slot_;                    // guards nieuw_ and stoppen_
  std::condition_variable wekker_;     // wakes the sound thread
  std::vector<Klank> nieuw_;           // entries handed over, not yet taken by the sound thread
  bool stoppen_ = false;               // the card is closing
  bool kapot_ = false;                 // failed for good: silent from now on; the thread's own
  std::vector<std::int16_t> gemaakt_;  // samples made, the sound thread's own
  std::size_t geschreven_ = 0;         // how many of them the device has taken
  std::thread draad_;                  // the sound thread, started last
};

}  // namespace

std::unique_ptr<Geluidskaart> AlsaGeluidskaartOpenen() {
  snd_lib_error_set_handler(Zwijgen);
  const SignalenWeg signalenWeg;
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return nullptr;
  if (!Instellen(pcm)) {
    snd_pcm_close(pcm);
    return nullptr;
  }
  return std::make_unique<AlsaGeluidskaart>(pcm);
}

}  // namespace console
