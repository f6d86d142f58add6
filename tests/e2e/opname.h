// The game's sound as an end-to-end test hears it: an ALSA configuration of the test's own whose
// default device records to a WAV file, and the tones found in that recording.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

// A temporary directory for an ALSA configuration of the test's own; removed with it.
class AlsaMap {
 public:
  AlsaMap();
  ~AlsaMap();
  AlsaMap(const AlsaMap&) = delete;
  AlsaMap& operator=(const AlsaMap&) = delete;

  // Writes the configuration that the game is to use instead of the system's.
  void Configuratie(const std::string& tekst) const;
  // The default device records everything played to Opname().
  void Opnemen() const;
  std::filesystem::path Config() const { return map_ / "asound.conf"; }
  std::filesystem::path Opname() const { return map_ / "opname.wav"; }
  // The game's environment: this configuration instead of the system's.
  std::string Omgeving() const { return "ALSA_CONFIG_PATH=" + Config().string(); }

 private:
  std::filesystem::path map_;
};

// A recording as the file plugin writes it: 16-bit samples of one channel.
struct Opname {
  int samplesPerSeconde = 0;
  std::vector<std::int16_t> samples;
};

// Reads a WAV file; the data runs to the end of the file, whatever its header says.
Opname LeesWav(const std::filesystem::path& pad);

// A stretch of the recording in which something sounds.
struct Klank {
  double ms;
  double hz;
};

// The runs of samples that are not silent, with their frequency from the zero crossings.
std::vector<Klank> Klanken(const Opname& opname);

}  // namespace e2e
