/*
 * Lets a test hear the game: an AlsaMap holds the configuration and the recording, LeesWav turns
 * the recording into samples, and Klanken splits those into tones. The configuration must be
 * written before the game starts, and the recording read before the AlsaMap goes, as its
 * destructor deletes both.
 */
#include "opname.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace e2e {
namespace {

std::uint32_t Getal(const std::string& bytes, std::size_t plaats, int lengte) {
  std::uint32_t waarde = 0;
  // Little-endian, so the last byte is taken first: 44 AC gives 0xAC44, 44100. Reading past the
  // end throws through at().
  for (int i = lengte - 1; i >= 0; --i) {
    waarde =
        waarde << 8 | static_cast<unsigned char>(bytes.at(plaats + static_cast<std::size_t>(i)));
  }
  return waarde;
}

}  // namespace

AlsaMap::AlsaMap() {
  std::string sjabloon = std::filesystem::temp_directory_path() / "landwijzer-geluid-XXXXXX";
  if (mkdtemp(sjabloon.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  map_ = sjabloon;
}

AlsaMap::~AlsaMap() {
  std::filesystem::remove_all(map_);
}

void AlsaMap::Configuratie(const std::string& tekst) const {
  std::ofstream(Config()) << tekst;
}

void AlsaMap::Opnemen() const {
  Configuratie("pcm.!default {\n  type file\n  slave.pcm { type null }\n  file \"" +
               Opname().string() + "\"\n  format \"wav\"\n}\n");
}

Opname LeesWav(const std::filesystem::path& pad) {
  std::ifstream bestand(pad, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(bestand), {}};
  Opname opname;
  // The rate stays 0 here, which tells the caller that there is no recording.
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
      // Runs to the end of the bytes instead of trusting lengte; an odd last byte is dropped.
      for (std::size_t i = plaats + 8; i + 1 < bytes.size(); i += 2) {
        opname.samples.push_back(static_cast<std::int16_t>(Getal(bytes, i, 2)));
      }
      break;
    }
    // Chunks start at even offsets: a length of 5 advances 8 + 5 + 1 = 14 bytes.
    plaats += 8 + lengte + (lengte & 1);
  }
  return opname;
}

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
    // A single sample of exactly 0 ends the sound, and a change of sign between neighbours counts
    // as a crossing.
    for (; eind < s.size() && s[eind] != 0; ++eind) {
      if (eind > i && (s[eind - 1] < 0) != (s[eind] < 0)) kruisingen.push_back(eind);
    }
    const double rate = opname.samplesPerSeconde;
    // Two crossings span half a period. At 8000 samples a second, crossings at 20, 40 and 60 give
    // (3 - 1) / 2 * 8000 / 40 = 200 Hz; fewer than two give 0.
    const double hz = kruisingen.size() < 2
                          ? 0
                          : (static_cast<double>(kruisingen.size()) - 1) / 2 * rate /
                                static_cast<double>(kruisingen.back() - kruisingen.front());
    klanken.push_back(Klank{static_cast<double>(eind - i) * 1000 / rate, hz});
    i = eind;
  }
  return klanken;
}

}  // namespace e2e
