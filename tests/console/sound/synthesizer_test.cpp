#include "console/sound/synthesizer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "machine.h"

using console::Klank;
using console::Synthesizer;
using console::TicksNaarTijd;
using console::Tijdstip;

namespace {

constexpr int kRate = 48000;
constexpr double kMs = 1e6;

// A stretch of the output in which something sounds.
struct Stuk {
  Tijdstip begin;
  Tijdstip duur;
  double hz;
};

// Every sample from 0 until the last entry has ended.
std::vector<std::int16_t> Samples(const std::vector<Klank>& klanken, int rate = kRate) {
  Synthesizer synthesizer(rate, 0);
  for (const Klank& klank : klanken) synthesizer.Voeg(klank);
  std::vector<std::int16_t> samples(
      static_cast<std::size_t>(synthesizer.Einde() * rate / 1'000'000'000));
  synthesizer.Vul(samples);
  return samples;
}

// The frequency of samples [van, tot) from its zero crossings: half a period between each two.
double Frequentie(const std::vector<std::int16_t>& s, std::size_t van, std::size_t tot, int rate) {
  std::vector<std::size_t> kruisingen;
  for (std::size_t i = van + 1; i < tot; ++i) {
    if ((s[i - 1] < 0) != (s[i] < 0)) kruisingen.push_back(i);
  }
  if (kruisingen.size() < 2) return 0;
  return (static_cast<double>(kruisingen.size()) - 1) / 2 * rate /
         static_cast<double>(kruisingen.back() - kruisingen.front());
}

// The stretches of sound: runs of samples that are not silent.
std::vector<Stuk> Stukken(const std::vector<std::int16_t>& s, int rate = kRate) {
  std::vector<Stuk> stukken;
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == 0) {
      ++i;
      continue;
    }
    std::size_t eind = i;
    while (eind < s.size() && s[eind] != 0) ++eind;
    const auto tijd = [rate](std::size_t n) {
      return static_cast<Tijdstip>(static_cast<double>(n) * 1e9 / rate);
    };
    stukken.push_back(Stuk{tijd(i), tijd(eind - i), Frequentie(s, i, eind, rate)});
    i = eind;
  }
  return stukken;
}

// Entries one after another as the queue hands them on: {frequency, ticks}.
std::vector<Klank> AchterElkaar(std::initializer_list<std::pair<double, double>> tonen) {
  std::vector<Klank> klanken;
  Tijdstip begin = 0;
  for (const auto& [hz, ticks] : tonen) {
    const Tijdstip duur = TicksNaarTijd(ticks);
    klanken.push_back(Klank{hz, begin, duur, hz == 0 ? 0 : duur});
    begin += duur;
  }
  return klanken;
}

}  // namespace

TEST(Synthesizer, ElkeToonOpZijnFrequentieVoorZijnTikken) {
  // The low notes fall between whole hertz: B in octave 0 is 123.75 Hz, D 74.25 Hz.
  struct {
    double hz;
    double ticks;
    int rate;
  } gevallen[] = {{150, 2, 48000}, {200, 2, 48000},     {300, 2, 48000},    {450, 2, 48000},
                  {500, 1, 48000}, {528, 1, 48000},     {600, 2, 48000},    {700, 1, 48000},
                  {750, 2, 48000}, {1056, 2, 48000},    {150, 2, 44100},    {1056, 1, 44100},
                  {200, 40, 8000}, {123.75, 36, 48000}, {74.25, 36, 44100}, {247.5, 18, 48000}};
  for (const auto& g : gevallen) {
    const auto stukken = Stukken(Samples(AchterElkaar({{g.hz, g.ticks}}), g.rate), g.rate);
    ASSERT_EQ(stukken.size(), 1u) << g.hz;
    EXPECT_NEAR(stukken[0].hz, g.hz, g.hz * 0.002) << g.hz << " Hz at " << g.rate;
    EXPECT_NEAR(static_cast<double>(stukken[0].duur), static_cast<double>(TicksNaarTijd(g.ticks)),
                1 * kMs)
        << g.hz << " Hz at " << g.rate;
    EXPECT_EQ(stukken[0].begin, 0);
  }
}

TEST(Synthesizer, TonenVolgenInDeVolgordeVanDeWachtrijZonderGat) {
  // The five falling tones of a wrong answer, as the queue gives them.
  Machine m;
  for (int i = 5; i >= 1; --i) Pc.Geluid(150 * i, 2);
  const auto samples = Samples(m.apparaat.Klanken());
  const std::size_t stap = static_cast<std::size_t>(TicksNaarTijd(2) * kRate / 1'000'000'000);
  ASSERT_EQ(samples.size() / stap, 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    const double hz = 150.0 * static_cast<double>(5 - i);
    EXPECT_NEAR(Frequentie(samples, i * stap + 1, (i + 1) * stap - 1, kRate), hz, hz * 0.01) << i;
  }
  // Only the soft edges come near silence where one tone gives way to the next.
  for (std::size_t i = 0; i < samples.size(); ++i) ASSERT_NE(samples[i], 0) << i;
}

TEST(Synthesizer, RustenEnHetLaatsteAchtsteVanEenNootZijnStil) {
  const Tijdstip noot = 75'000'000;
  const std::vector<Klank> klanken = {
      {528, 0, noot, noot * 7 / 8}, {0, noot, noot, 0}, {704, 2 * noot, noot, noot * 7 / 8}};
  const auto stukken = Stukken(Samples(klanken));
  ASSERT_EQ(stukken.size(), 2u);
  EXPECT_NEAR(static_cast<double>(stukken[0].duur), noot * 7.0 / 8, 0.1 * kMs);
  EXPECT_NEAR(stukken[0].hz, 528, 5.28);
  // Silent for the rest of the note and the whole rest that follows it.
  EXPECT_NEAR(static_cast<double>(stukken[1].begin), 2.0 * noot, 0.1 * kMs);
  EXPECT_NEAR(stukken[1].hz, 704, 7.04);
}

TEST(Synthesizer, HetDeuntjeVanHetHogereNiveau) {
  Machine m;
  Pc.Muziek("T200 MB O3 L16 C N0 F N0 A N0 L8 >C N0 L16 <A N0 L2 >C");
  const auto stukken = Stukken(Samples(m.apparaat.Klanken()));
  // At T200 a whole note lasts 1.2 s: a sixteenth 75 ms, an eighth 150 ms, a half 600 ms; each
  // note sounds 7/8 of its length and the rest after it takes as long again.
  const struct {
    double hz;
    double begin;   // ms
    double lengte;  // ms
  } verwacht[] = {{528, 0, 75},     {704, 150, 75}, {880, 300, 75},
                  {1056, 450, 150}, {880, 750, 75}, {1056, 900, 600}};
  ASSERT_EQ(stukken.size(), std::size(verwacht));
  for (std::size_t i = 0; i < stukken.size(); ++i) {
    EXPECT_NEAR(stukken[i].hz, verwacht[i].hz, verwacht[i].hz * 0.01) << i;
    EXPECT_NEAR(static_cast<double>(stukken[i].begin), verwacht[i].begin * kMs, 1 * kMs) << i;
    EXPECT_NEAR(static_cast<double>(stukken[i].duur), verwacht[i].lengte * 7 / 8 * kMs, 1 * kMs)
        << i;
  }
}

TEST(Synthesizer, EenLateToonBegintWaarDeUitvoerIsEnKlinktHelemaal) {
  Synthesizer synthesizer(kRate, 0);
  std::vector<std::int16_t> samples(kRate / 10);  // 100 ms written before the tone arrives
  synthesizer.Vul(samples);
  const Tijdstip duur = TicksNaarTijd(2);
  synthesizer.Voeg(Klank{200, 40'000'000, duur, duur});
  synthesizer.Voeg(Klank{300, 40'000'000 + duur, duur, duur});
  EXPECT_EQ(synthesizer.Einde(), 100'000'000 + 2 * duur);
  samples.resize(static_cast<std::size_t>((synthesizer.Einde() - synthesizer.Positie()) * kRate /
                                          1'000'000'000));
  synthesizer.Vul(samples);
  const std::size_t helft = samples.size() / 2;
  EXPECT_NE(samples.front(), 0);
  EXPECT_NEAR(Frequentie(samples, 1, helft - 1, kRate), 200, 2);
  EXPECT_NEAR(Frequentie(samples, helft + 1, samples.size() - 1, kRate), 300, 3);
}

TEST(Synthesizer, EenToonNaHetEindeVanDeWachtrijWachtOpZijnMoment) {
  const Tijdstip duur = TicksNaarTijd(2);
  const auto stukken = Stukken(Samples({{200, 0, duur, duur}, {200, 3 * duur, duur, duur}}));
  ASSERT_EQ(stukken.size(), 2u);
  EXPECT_NEAR(static_cast<double>(stukken[1].begin), 3.0 * static_cast<double>(duur), 0.1 * kMs);
}

TEST(Synthesizer, InStukkenSchrijvenGeeftDezelfdeGolf) {
  const auto klanken = AchterElkaar({{700, 1}, {500, 1}, {0, 1}, {1056, 3}});
  const auto geheel = Samples(klanken);
  for (std::size_t stuk : {1u, 7u, 240u, 1001u}) {
    Synthesizer synthesizer(kRate, 0);
    for (const Klank& klank : klanken) synthesizer.Voeg(klank);
    std::vector<std::int16_t> samples(geheel.size());
    for (std::size_t van = 0; van < samples.size(); van += stuk) {
      synthesizer.Vul(std::span(samples).subspan(van, std::min(stuk, samples.size() - van)));
    }
    EXPECT_EQ(samples, geheel) << stuk;
  }
}

TEST(Synthesizer, EenToonZweltAanEnSterftWegBinnenEenMilliseconde) {
  const Tijdstip duur = TicksNaarTijd(2);
  const struct {
    const char* naam;
    Tijdstip klinkt;
  } gevallen[] = {
      {"a tone that sounds its whole length", duur},
      {"a note that sounds 7/8 of its length: it fades before its rest", duur * 7 / 8},
  };
  for (const auto& geval : gevallen) {
    const auto alle = Samples({Klank{200, 0, duur, geval.klinkt}});
    std::size_t stil = alle.size();
    while (stil > 0 && alle[stil - 1] == 0) --stil;
    // The samples up to the silence after the sound.
    const std::vector<std::int16_t> samples(alle.begin(), alle.begin() + stil);
    const std::size_t ms = kRate / 1000;
    const int piek = 8000;  // the peak of a sounding sample, about a quarter of full scale
    ASSERT_GT(samples.size(), 2 * ms + 2) << geval.naam;
    EXPECT_LE(std::abs(samples.front()), piek / 20) << geval.naam;
    EXPECT_LE(std::abs(samples.back()), piek / 20) << geval.naam;
    EXPECT_EQ(std::abs(samples[ms + 1]), piek) << geval.naam;
    EXPECT_EQ(std::abs(samples[samples.size() - ms - 2]), piek) << geval.naam;
    for (std::size_t i = 1; i < ms; ++i) {
      EXPECT_LE(std::abs(samples[i - 1]), std::abs(samples[i])) << geval.naam << " " << i;
    }
  }
}

TEST(Synthesizer, FrequentiesDieHijNietKanTekenenZijnStil) {
  EXPECT_TRUE(Stukken(Samples(AchterElkaar({{24000, 2}, {30000, 2}}))).empty());
}
