// The sound of the real game: a wrong key on the title screen, played into an ALSA device of the
// test's own that records to a file, and the game without any sound device.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tmux.h"

namespace {

using e2e::Opties;
using e2e::Tmux;
using namespace std::chrono_literals;

// The maker's line scrolls once the title's key loop runs.
const std::string kLoopt = "ZOR Software";

// A temporary directory for an ALSA configuration of the test's own; removed with it.
class AlsaMap {
 public:
  AlsaMap() {
    std::string sjabloon = std::filesystem::temp_directory_path() / "landwijzer-geluid-XXXXXX";
    if (mkdtemp(sjabloon.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    map_ = sjabloon;
  }
  ~AlsaMap() { std::filesystem::remove_all(map_); }
  AlsaMap(const AlsaMap&) = delete;
  AlsaMap& operator=(const AlsaMap&) = delete;

  // Writes the configuration that the game is to use instead of the system's.
  void Configuratie(const std::string& tekst) const { std::ofstream(Config()) << tekst; }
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

std::uint32_t Getal(const std::string& bytes, std::size_t plaats, int lengte) {
  std::uint32_t waarde = 0;
  for (int i = lengte - 1; i >= 0; --i) {
    waarde =
        waarde << 8 | static_cast<unsigned char>(bytes.at(plaats + static_cast<std::size_t>(i)));
  }
  return waarde;
}

// Reads a WAV file; the data runs to the end of the file, whatever its header says.
Opname LeesWav(const std::filesystem::path& pad) {
  std::ifstream bestand(pad, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(bestand), {}};
  Opname opname;
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0) return opname;
  for (std::size_t plaats = 12; plaats + 8 <= bytes.size();) {
    const std::string soort = bytes.substr(plaats, 4);
    const std::uint32_t lengte = Getal(bytes, plaats + 4, 4);
    if (soort == "fmt ") {
      EXPECT_EQ(Getal(bytes, plaats + 8, 2), 1u) << "PCM";
      EXPECT_EQ(Getal(bytes, plaats + 10, 2), 1u) << "channels";
      EXPECT_EQ(Getal(bytes, plaats + 22, 2), 16u) << "bits";
      opname.samplesPerSeconde = static_cast<int>(Getal(bytes, plaats + 12, 4));
    } else if (soort == "data") {
      for (std::size_t i = plaats + 8; i + 1 < bytes.size(); i += 2) {
        opname.samples.push_back(static_cast<std::int16_t>(Getal(bytes, i, 2)));
      }
      break;
    }
    plaats += 8 + lengte + (lengte & 1);
  }
  return opname;
}

// A stretch of the recording in which something sounds.
struct Klank {
  double ms;
  double hz;
};

// The runs of samples that are not silent, with their frequency from the zero crossings.
std::vector<Klank> Klanken(const Opname& opname) {
  std::vector<Klank> klanken;
  const auto& s = opname.samples;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == 0) {
      ++i;
      continue;
    }
    std::size_t eind = i;
    std::vector<std::size_t> kruisingen;
    for (; eind < s.size() && s[eind] != 0; ++eind) {
      if (eind > i && (s[eind - 1] < 0) != (s[eind] < 0)) kruisingen.push_back(eind);
    }
    const double rate = opname.samplesPerSeconde;
    const double hz = kruisingen.size() < 2
                          ? 0
                          : (static_cast<double>(kruisingen.size()) - 1) / 2 * rate /
                                static_cast<double>(kruisingen.back() - kruisingen.front());
    klanken.push_back(Klank{static_cast<double>(eind - i) * 1000 / rate, hz});
    i = eind;
  }
  return klanken;
}

}  // namespace

TEST(Geluid, AWrongKeyOnTheTitleScreenSoundsTheWrongKeyTone) {
#if !LANDWIJZER_ALSA
  GTEST_SKIP() << "built without ALSA: the game is silent";
#endif
  const AlsaMap alsa;
  alsa.Configuratie("pcm.!default {\n  type file\n  slave.pcm { type null }\n  file \"" +
                    alsa.Opname().string() + "\"\n  format \"wav\"\n}\n");
  Tmux tmux(Opties().Omgeving(alsa.Omgeving()));
  ASSERT_TRUE(tmux.WachtOp(kLoopt)) << tmux.Tekst();
  tmux.Toetsen({"x"});
  std::this_thread::sleep_for(500ms);
  tmux.Toetsen({"Escape"});
  ASSERT_EQ(tmux.Afsluitstatus(), 0) << tmux.Tekst();
  EXPECT_EQ(tmux.Foutuitvoer(), "");

  const Opname opname = LeesWav(alsa.Opname());
  ASSERT_GT(opname.samplesPerSeconde, 0) << "no recording at " << alsa.Opname();
  const auto klanken = Klanken(opname);
  // 200 Hz for 2 clock ticks of 1/18.2065 s.
  ASSERT_EQ(klanken.size(), 1u);
  EXPECT_NEAR(klanken[0].hz, 200, 2);
  EXPECT_NEAR(klanken[0].ms, 2000 / 18.2065, 1);
}

TEST(Geluid, WithoutASoundDeviceTheGameRunsSilentlyWithoutAWord) {
  // A default device that cannot open: ALSA would complain about it on stderr.
  const AlsaMap alsa;
  alsa.Configuratie("pcm.!default { type plug slave.pcm \"bestaat_niet\" }\n");
  Tmux tmux(Opties().Omgeving(alsa.Omgeving()));
  ASSERT_TRUE(tmux.WachtOp(kLoopt)) << tmux.Tekst();
  tmux.Toetsen({"x"});
  std::this_thread::sleep_for(300ms);
  EXPECT_TRUE(tmux.WachtOp("Druk op de spatiebalk")) << tmux.Tekst();
  tmux.Toetsen({"Escape"});
  ASSERT_EQ(tmux.Afsluitstatus(), 0) << tmux.Tekst();
  EXPECT_EQ(tmux.Foutuitvoer(), "");
}
