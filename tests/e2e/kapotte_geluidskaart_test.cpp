// A sound card whose every write fails, or that hangs in one of its calls: the game plays on in
// silence, costs no more than it does with a good card, and still ends at once when the player
// leaves it.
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
#include <vector>

#include "bediening.h"
#include "highscore/tijdelijke_map.h"
#include "speelhulp.h"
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

// A device that opens (it records into nothing).
void NulApparaat(const std::filesystem::path& configuratie) {
  std::ofstream(configuratie) << "pcm.!default {\n  type file\n  slave.pcm { type null }\n"
                                 "  file \"/dev/null\"\n  format \"raw\"\n}\n";
}

// The times the stand-in wrote down as the process ended: from its start to the title, and
// from the terminal given back to its end; -1 where it wrote none.
struct Tijden {
  std::chrono::nanoseconds titel{-1};
  std::chrono::nanoseconds einde{-1};
};
Tijden LeesTijden(const std::filesystem::path& klok) {
  long long titel = -1, einde = -1;
  std::ifstream(klok) >> titel >> einde;
  return {std::chrono::nanoseconds(titel), std::chrono::nanoseconds(einde)};
}

double Ms(std::chrono::nanoseconds duur) {
  return std::chrono::duration<double, std::milli>(duur).count();
}

}  // namespace

TEST(KapotteGeluidskaart, HetSpelSpeeltStilDoorEnEindigtBinnen100msNaZijnLaatsteScherm) {
#if !LANDWIJZER_ALSA
  GTEST_SKIP() << "built without ALSA: the game is silent";
#else
  // The wrapper makes every write fail, and writes down how long the process lived after it
  // gave the terminal back.
  const TijdelijkeMap klad;
  const auto configuratie = klad.pad() / "asound.conf";
  const auto klok = klad.pad() / "na-het-laatste-scherm";
  NulApparaat(configuratie);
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
    const std::chrono::nanoseconds duur = LeesTijden(klok).einde;
    ASSERT_GE(duur.count(), 0) << "the process did not give the terminal back and end";
    EXPECT_LT(duur, 100ms) << Ms(duur) << " ms";
    if (kill(spel, 0) == 0) kill(spel, SIGKILL);
  }
#endif
}

TEST(KapotteGeluidskaart, EenKaartDieBlijftHangenHoudtHetSpelNietOp) {
#if !LANDWIJZER_ALSA
  GTEST_SKIP() << "built without ALSA: the game is silent";
#else
  const TijdelijkeMap klad;
  const auto configuratie = klad.pad() / "asound.conf";
  const auto klok = klad.pad() / "tijden";
  NulApparaat(configuratie);
  // The call of the card that never returns. Opening hangs before anything plays; the first
  // write and the first stop come with the silence played at the start; closing at the end.
  for (const char* hangt : {"open", "writei", "drop", "close"}) {
    SCOPED_TRACE(std::string("the card hangs in snd_pcm_") + hangt);
    std::filesystem::remove(klok);
    Tmux tmux(Opties()
                  .Omgeving("ALSA_CONFIG_PATH=" + configuratie.string())
                  .Omgeving(std::string("LD_PRELOAD=") + KAPOTTE_GELUIDSKAART)
                  .Omgeving(std::string("KAPOTTE_KAART_HANGT=") + hangt)
                  .Omgeving("KAPOTTE_KAART_KLOK=" + klok.string()));
    ASSERT_TRUE(tmux.WachtOp("ZOR Software")) << tmux.Tekst();
    const pid_t spel = e2e::SpelProces(tmux);
    ASSERT_GT(spel, 0);
    // Keys are answered all the way to a question, and a right answer (with its tone) counts.
    ASSERT_TRUE(e2e::NaarEenVraag(tmux)) << tmux.Tekst();
    const char juist = e2e::JuisteLetter(e2e::GevraagdePlaats(tmux));
    ASSERT_NE(juist, 0) << tmux.Tekst();
    tmux.Toetsen({std::string(1, static_cast<char>(juist - 'A' + 'a'))});
    ASSERT_TRUE(tmux.WachtOp("G O E D", 10s)) << tmux.Tekst();
    // Esc in the wait after the answer ends the game, Esc on the title the program.
    tmux.Toetsen({"Escape"});
    const auto titel = [](const std::vector<std::string>& scherm) {
      return e2e::OpRij(scherm, 21, "ZOR Software");
    };
    ASSERT_TRUE(e2e::WachtTot(tmux, titel, 5s)) << tmux.Tekst();
    tmux.Toetsen({"Escape"});
    EXPECT_EQ(tmux.Afsluitstatus(), 0) << tmux.Tekst();
    EXPECT_EQ(tmux.Foutuitvoer(), "");

    const Tijden tijden = LeesTijden(klok);
    ASSERT_GE(tijden.einde.count(), 0) << "the process did not give the terminal back and end";
    EXPECT_GE(tijden.titel.count(), 0) << "no title went to the terminal";
    EXPECT_LT(tijden.titel, 100ms) << Ms(tijden.titel) << " ms from the start to the title";
    EXPECT_LT(tijden.einde, 100ms) << Ms(tijden.einde) << " ms from the last screen to the end";
    if (kill(spel, 0) == 0) kill(spel, SIGKILL);
  }
#endif
}
