// A sound card whose every write fails: the game plays on in silence, costs no more than it
// does with a good card, and still ends at once when the player leaves it.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "bediening.h"
#include "highscore/tijdelijke_map.h"
#include "tmux.h"

namespace {

using e2e::Opties;
using e2e::Tmux;
using namespace std::chrono_literals;

// The processor time a process has used so far (user and system, from /proc/<pid>/stat).
std::chrono::duration<double> Processortijd(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  const std::string regel{std::istreambuf_iterator<char>(stat), {}};
  const auto dicht = regel.rfind(')');
  if (dicht == std::string::npos) return {};
  std::istringstream velden(regel.substr(dicht + 2));
  std::string veld;
  for (int i = 0; i < 11; ++i) velden >> veld;  // state to cmajflt: fields 3 to 13
  long gebruiker = 0, systeem = 0;
  velden >> gebruiker >> systeem;
  return std::chrono::duration<double>(static_cast<double>(gebruiker + systeem) /
                                       static_cast<double>(sysconf(_SC_CLK_TCK)));
}

}  // namespace

TEST(KapotteGeluidskaart, HetSpelSpeeltStilDoorEnEindigtBinnen100msNaZijnLaatsteScherm) {
#if !LANDWIJZER_ALSA
  GTEST_SKIP() << "built without ALSA: the game is silent";
#else
  // A device that opens (it records into nothing); the wrapper makes every write fail, and
  // writes down how long the process lived after it gave the terminal back.
  const TijdelijkeMap klad;
  const auto configuratie = klad.pad() / "asound.conf";
  const auto klok = klad.pad() / "na-het-laatste-scherm";
  std::ofstream(configuratie) << "pcm.!default {\n  type file\n  slave.pcm { type null }\n"
                                 "  file \"/dev/null\"\n  format \"raw\"\n}\n";
  const struct {
    const char* naam;
    const char* antwoord;
  } gevallen[] = {{"0 samples taken", "0"}, {"-EPIPE", "-32"}, {"-EIO", "-5"}};
  for (const auto& geval : gevallen) {
    SCOPED_TRACE(geval.naam);
    std::filesystem::remove(klok);
    Tmux tmux(Opties()
                  .Omgeving("ALSA_CONFIG_PATH=" + configuratie.string())
                  .Omgeving(std::string("LD_PRELOAD=") + KAPOTTE_GELUIDSKAART)
                  .Omgeving(std::string("KAPOTTE_KAART=") + geval.antwoord)
                  .Omgeving("KAPOTTE_KAART_KLOK=" + klok.string()));
    ASSERT_TRUE(tmux.WachtOp("ZOR Software")) << tmux.Tekst();
    const pid_t spel = e2e::SpelProces(tmux);
    ASSERT_GT(spel, 0);
    // Wrong keys sound the wrong-key tone, each one more write for the card to fail.
    const auto voor = Processortijd(spel);
    for (int i = 0; i < 5; ++i) {
      tmux.Toetsen({"x"});
      std::this_thread::sleep_for(200ms);
    }
    // The title still runs and the sound thread does not spin: a busy loop would use the whole
    // second, the title's scrolling and twinkling a percent of it.
    const double cpu = (Processortijd(spel) - voor).count();
    EXPECT_LT(cpu, 0.25) << cpu << " s of processor time";
    EXPECT_TRUE(tmux.WachtOp("ZOR Software")) << tmux.Tekst();

    // Esc ends it. The time from the terminal given back to the end is measured inside the
    // process, so that a busy machine's delay in delivering the key does not count.
    tmux.Toetsen({"Escape"});
    EXPECT_EQ(tmux.Afsluitstatus(), 0) << tmux.Tekst();
    EXPECT_EQ(tmux.Foutuitvoer(), "");
    long long nanoseconden = -1;
    std::ifstream(klok) >> nanoseconden;
    ASSERT_GE(nanoseconden, 0) << "the process did not give the terminal back and end";
    const std::chrono::nanoseconds duur(nanoseconden);
    EXPECT_LT(duur, 100ms) << std::chrono::duration<double, std::milli>(duur).count() << " ms";
    if (kill(spel, 0) == 0) kill(spel, SIGKILL);
  }
#endif
}
