// Signals to the real game in a real terminal: those that end it give the terminal back and end
// with the usual status; Ctrl+C and Ctrl+\ from the keyboard, Ctrl+C ignored by the shell; Ctrl+Z
// and fg in a shell with job control, after which the screen is exact, the answer clock has not
// run on and xterm is asked again for ESC with Alt; a resize or a Ctrl+Z during the wait for
// the table's lock acts once the wait is over.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "bediening.h"
#include "speelhulp.h"
#include "tmux.h"

namespace {

using e2e::Opties;
using e2e::Tmux;
using namespace std::chrono_literals;

const std::string kTijdIsOm = "T I J D   I S   O M";

bool IsTitel(const std::vector<std::string>& scherm) {
  return e2e::OpRij(scherm, 21, "ZOR Software");
}

// The terminal as the game left it: main screen, cursor shown, echo and line mode back.
void VerwachtTerminalTerug(Tmux& tmux, const std::string& naam) {
  EXPECT_FALSE(tmux.AlternatiefScherm()) << naam;
  EXPECT_TRUE(tmux.CursorZichtbaar()) << naam;
  const std::string stty = tmux.Stty();
  for (const char* vlag : {"echo", "icanon", "isig", "icrnl"}) {
    EXPECT_TRUE(e2e::SttyAan(stty, vlag)) << naam << ": " << vlag << "\n" << stty;
  }
}

TEST(Signalen, EenSignaalDatEindigtGeeftDeTerminalTerugEnDeGewoneStatus) {
  struct Geval {
    const char* naam;
    int signaal;
    bool inEenVraag;  // else on the title screen
  };
  const Geval gevallen[] = {
      {"SIGTERM in a question", SIGTERM, true},
      {"SIGINT in a question", SIGINT, true},
      {"SIGTERM", SIGTERM, false},
      {"SIGHUP", SIGHUP, false},
      {"SIGQUIT", SIGQUIT, false},
      {"SIGSEGV (a crash)", SIGSEGV, false},
      {"SIGABRT (a crash)", SIGABRT, false},
  };
  for (const Geval& geval : gevallen) {
    Tmux tmux;
    if (geval.inEenVraag) {
      ASSERT_TRUE(e2e::NaarEenVraag(tmux)) << geval.naam << "\n" << tmux.Tekst();
    } else {
      ASSERT_TRUE(e2e::WachtTot(tmux, IsTitel)) << geval.naam << "\n" << tmux.Tekst();
    }
    const pid_t spel = e2e::SpelProces(tmux);
    ASSERT_GT(spel, 0) << geval.naam;
    ASSERT_EQ(kill(spel, geval.signaal), 0) << geval.naam;
    EXPECT_EQ(tmux.Afsluitstatus(), 128 + geval.signaal) << geval.naam << "\n" << tmux.Tekst();
    VerwachtTerminalTerug(tmux, geval.naam);
    EXPECT_EQ(tmux.Foutuitvoer(), "") << geval.naam;
  }
}

// A shell with job control in the pane, as a player has it, that starts the game; its prompt
// and messages go to the harness's stderr file. Typing "exit" there ends it with the game's
// status, which the harness then reports.
Opties ShellMetJobbesturing() {
  Opties opties = Opties().Omgeving("PS1=").Omleiding("--norc --noprofile -i");
  opties.programma = "/bin/bash";
  return opties;
}

void StartSpel(Tmux& tmux) {
  tmux.Typ(LANDWIJZER_BINARY);
  tmux.Toetsen({"Enter"});
}

// The state letter of a process in /proc/<pid>/stat: "T" while it is stopped.
char Toestand(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  const std::string regel{std::istreambuf_iterator<char>(stat), {}};
  const auto dicht = regel.rfind(')');
  return dicht == std::string::npos || dicht + 2 >= regel.size() ? '?' : regel[dicht + 2];
}

// Esc on the title ends the game, which gives the terminal back; then the shell in `tmux` is left
// and ends with status 0.
void EindigOpDeTitelEnVerlaatDeShell(Tmux& tmux) {
  tmux.Toetsen({"Escape"});
  ASSERT_TRUE(e2e::WachtTot(
      tmux, [&](const auto&) { return !tmux.AlternatiefScherm(); }, 5s));
  tmux.Typ("exit");
  tmux.Toetsen({"Enter"});
  EXPECT_EQ(tmux.Afsluitstatus(), 0) << tmux.Tekst();
}

TEST(Signalen, CtrlCEnCtrlBackslashVanHetToetsenbordEindigenHetSpel) {
  struct Geval {
    const char* toets;
    int status;
  };
  for (const Geval& geval : {Geval{"C-c", 130}, Geval{"C-\\", 131}}) {
    Tmux tmux(ShellMetJobbesturing());
    StartSpel(tmux);
    ASSERT_TRUE(e2e::WachtTot(tmux, IsTitel)) << geval.toets << "\n" << tmux.Tekst();
    tmux.Toetsen({geval.toets});
    ASSERT_TRUE(e2e::WachtTot(
        tmux, [&](const auto&) { return !tmux.AlternatiefScherm(); }, 5s))
        << geval.toets;
    EXPECT_TRUE(tmux.CursorZichtbaar()) << geval.toets;
    tmux.Typ("exit");
    tmux.Toetsen({"Enter"});
    EXPECT_EQ(tmux.Afsluitstatus(), geval.status) << geval.toets << "\n" << tmux.Tekst();
  }
}

// A shell that ignores SIGINT (trap '' INT) hands that on to the game, which leaves it ignored:
// Ctrl+C does nothing, and Esc on the title still ends the game as ever.
TEST(Signalen, EenDoorDeShellGenegeerdeCtrlCLaatHetSpelDoorgaan) {
  Tmux tmux(ShellMetJobbesturing());
  tmux.Typ("trap '' INT");
  tmux.Toetsen({"Enter"});
  // The shell shows the game's status when it ends; the words apart, so that the command line
  // itself does not read as that line.
  tmux.Typ(std::string(LANDWIJZER_BINARY) + "; echo einde \"met status\" $?");
  tmux.Toetsen({"Enter"});
  ASSERT_TRUE(e2e::WachtTot(tmux, IsTitel)) << tmux.Tekst();
  tmux.Toetsen({"C-c"});
  tmux.Toetsen({"Escape"});
  ASSERT_TRUE(tmux.WachtOp("einde met status ")) << tmux.Tekst();
  EXPECT_TRUE(tmux.WachtOp("einde met status 0", 0ms)) << tmux.Tekst();
}

TEST(Signalen, CtrlZEnFgHervattenExactEnDeKlokLiepNietDoor) {
  Tmux tmux(ShellMetJobbesturing());
  StartSpel(tmux);
  ASSERT_TRUE(e2e::NaarEenVraag(tmux)) << tmux.Tekst();
  const std::vector<std::string> vraag = tmux.Scherm();
  const pid_t spel = e2e::SpelProces(tmux);
  ASSERT_GT(spel, 0);

  tmux.Toetsen({"C-z"});
  // The terminal is the shell's again and the game stands stopped.
  ASSERT_TRUE(e2e::WachtTot(
      tmux, [&](const auto&) { return !tmux.AlternatiefScherm(); }, 5s))
      << tmux.Tekst();
  EXPECT_TRUE(tmux.CursorZichtbaar());
  EXPECT_TRUE(e2e::WachtTot(
      tmux, [&](const auto&) { return Toestand(spel) == 'T'; }, 2s))
      << Toestand(spel);
  // Longer than the whole answer time.
  std::this_thread::sleep_for(12s);

  tmux.Typ("fg");
  tmux.Toetsen({"Enter"});
  EXPECT_TRUE(e2e::WachtTot(
      tmux, [&](const auto& scherm) { return scherm == vraag; }, 3s))
      << tmux.Tekst();
  EXPECT_TRUE(tmux.AlternatiefScherm());
  // Had the clock run on, the time would be out: the cursor hidden, the message 2 s later.
  std::this_thread::sleep_for(3s);
  EXPECT_TRUE(tmux.CursorZichtbaar()) << "the answer letter is still awaited";
  EXPECT_FALSE(tmux.WachtOp(kTijdIsOm, 0ms)) << tmux.Tekst();
  // The clock goes on from where it stood.
  EXPECT_TRUE(tmux.WachtOp(kTijdIsOm, 12s)) << tmux.Tekst();

  tmux.Toetsen({"Escape"});
  ASSERT_TRUE(e2e::WachtTot(tmux, IsTitel, 10s)) << tmux.Tekst();
  EindigOpDeTitelEnVerlaatDeShell(tmux);
}

// What the game wrote to the terminal from now on, as tmux reads it, in a file of its own.
class Opname {
 public:
  explicit Opname(Tmux& tmux) : pad_(tmux.Map().parent_path() / "opname") {
    tmux.Opnemen("cat > " + e2e::Aanhalen(pad_.string()));
  }
  std::string Bytes() const {
    std::ifstream bestand(pad_, std::ios::binary);
    return {std::istreambuf_iterator<char>(bestand), {}};
  }

 private:
  std::filesystem::path pad_;
};

TEST(Signalen, NaCtrlZEnFgVraagtHetXtermWeerOmEscBijAlt) {
  const std::string kMetaAlsEsc = "\x1b[?1036h";
  const std::string kMetaTerug = "\x1b[?1036l";
  Tmux tmux(ShellMetJobbesturing());
  const Opname opname(tmux);
  StartSpel(tmux);
  ASSERT_TRUE(e2e::WachtTot(tmux, IsTitel)) << tmux.Tekst();
  const pid_t spel = e2e::SpelProces(tmux);
  ASSERT_GT(spel, 0);
  tmux.Toetsen({"C-z"});
  ASSERT_TRUE(e2e::WachtTot(
      tmux, [&](const auto&) { return Toestand(spel) == 'T' && !tmux.AlternatiefScherm(); }, 5s))
      << tmux.Tekst();
  // Given back to the shell, xterm's Alt is its own again.
  const std::string gestopt = opname.Bytes();
  const auto terug = gestopt.rfind(kMetaTerug);
  ASSERT_NE(terug, std::string::npos) << "no DECRST 1036 at Ctrl+Z";
  EXPECT_EQ(gestopt.find(kMetaAlsEsc, terug), std::string::npos) << "DECSET 1036 while stopped";

  tmux.Typ("fg");
  tmux.Toetsen({"Enter"});
  ASSERT_TRUE(e2e::WachtTot(tmux, IsTitel, 3s)) << tmux.Tekst();
  EXPECT_TRUE(e2e::WachtTot(
      tmux,
      [&](const auto&) { return opname.Bytes().find(kMetaAlsEsc, terug) != std::string::npos; },
      2s))
      << "no DECSET 1036 after fg";
  EindigOpDeTitelEnVerlaatDeShell(tmux);
}

// The game in `tmux` once it waits for the lock on LANDWIJ.HS, which the test holds: it has the
// file open. 0 when it does not come within 5 s.
pid_t InDeSlotwacht(Tmux& tmux) {
  const auto tabel = std::filesystem::canonical(tmux.Map() / "LANDWIJ.HS");
  pid_t spel = 0;
  const auto heeftHetBestand = [&] {
    if ((spel = e2e::SpelProces(tmux)) <= 0) return false;
    std::error_code fout;
    for (const auto& fd :
         std::filesystem::directory_iterator("/proc/" + std::to_string(spel) + "/fd", fout)) {
      if (std::filesystem::read_symlink(fd.path(), fout) == tabel) return true;
    }
    return false;
  };
  return e2e::WachtTot(
             tmux, [&](const auto&) { return heeftHetBestand(); }, 5s)
             ? spel
             : 0;
}

// The lock wait lasts three seconds; what came in meanwhile is acted on when it is over.
TEST(Signalen, EenNieuweGrootteOfCtrlZInDeSlotwachtWerktNaAfloopVanDeWacht) {
  struct Geval {
    const char* naam;
    std::function<void(Tmux&)> doen;
    std::function<bool(Tmux&, pid_t)> gevolg;
  };
  const Geval gevallen[] = {
      {"a window made too small", [](Tmux& tmux) { tmux.Grootte(70, 20); },
       [](Tmux& tmux, pid_t) { return tmux.WachtOp("Het venster is te klein (70 x 20).", 0ms); }},
      {"Ctrl+Z", [](Tmux& tmux) { tmux.Toetsen({"C-z"}); },
       [](Tmux& tmux, pid_t spel) { return Toestand(spel) == 'T' && !tmux.AlternatiefScherm(); }},
  };
  for (const Geval& geval : gevallen) {
    Tmux tmux(ShellMetJobbesturing());
    const auto tabel = tmux.Map() / "LANDWIJ.HS";
    std::ofstream(tabel, std::ios::binary).put('\0');
    const int slot = open(tabel.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(flock(slot, LOCK_EX), 0) << geval.naam;
    StartSpel(tmux);
    const pid_t spel = InDeSlotwacht(tmux);
    ASSERT_GT(spel, 0) << geval.naam << "\n" << tmux.Tekst();
    geval.doen(tmux);
    // Three seconds of the wait at most, and the start of the game before it.
    EXPECT_TRUE(e2e::WachtTot(
        tmux, [&](const auto&) { return geval.gevolg(tmux, spel); }, 4s))
        << geval.naam << ": state " << Toestand(spel) << "\n"
        << tmux.Tekst();
    close(slot);
  }
}

// Starts the game with & from the shell in `tmux` and gives its process once it stands stopped
// in the background, or 0 when it does not within 3 s.
pid_t StartInDeAchtergrond(Tmux& tmux) {
  tmux.Typ(std::string(LANDWIJZER_BINARY) + " &");
  tmux.Toetsen({"Enter"});
  pid_t spel = 0;
  const bool gestopt = e2e::WachtTot(
      tmux,
      [&](const auto&) { return (spel = e2e::SpelProces(tmux)) > 0 && Toestand(spel) == 'T'; }, 3s);
  return gestopt ? spel : 0;
}

}  // namespace

// Started in a background process group: `timeout` runs the game in a group of its own, which
// the terminal stops as soon as the game sets it up. Its SIGTERM (with the SIGCONT that
// follows) ends the game there with the usual status, the terminal untouched.
TEST(Achtergrond, OnderTimeoutWachtHetGestoptEnEindigtSIGTERMHet) {
  Opties opties = Opties().Omleiding("--preserve-status 3 " + std::string(LANDWIJZER_BINARY));
  opties.programma = "timeout";
  Tmux tmux(opties);
  pid_t spel = 0;
  ASSERT_TRUE(e2e::WachtTot(
      tmux,
      [&](const auto&) { return (spel = e2e::SpelProces(tmux)) > 0 && Toestand(spel) == 'T'; }, 2s))
      << "the game stands stopped";
  EXPECT_FALSE(tmux.AlternatiefScherm());
  EXPECT_EQ(tmux.Afsluitstatus(6s), 128 + SIGTERM) << tmux.Tekst();
  VerwachtTerminalTerug(tmux, "timeout");
  EXPECT_EQ(tmux.Foutuitvoer(), "");
}

// Under setsid the terminal is no controlling terminal of the game's, so nothing stops it: it
// plays, and SIGTERM ends it with the usual status.
TEST(Achtergrond, OnderSetsidSpeeltHetEnEindigtSIGTERMHet) {
  Opties opties = Opties().Omleiding("-w " + std::string(LANDWIJZER_BINARY));
  opties.programma = "setsid";
  Tmux tmux(opties);
  ASSERT_TRUE(e2e::WachtTot(tmux, IsTitel)) << tmux.Tekst();
  const pid_t spel = e2e::SpelProces(tmux);
  ASSERT_GT(spel, 0);
  ASSERT_EQ(kill(spel, SIGTERM), 0);
  EXPECT_EQ(tmux.Afsluitstatus(), 128 + SIGTERM) << tmux.Tekst();
  VerwachtTerminalTerug(tmux, "setsid");
}

// Started with & from a shell with job control, the game stands stopped until fg brings it to
// the foreground, and then plays; a SIGTERM while it stands stopped in the background ends it.
TEST(Achtergrond, MetEnEnFgSpeeltHetEnKillEindigtHetGestopt) {
  {
    Tmux tmux(ShellMetJobbesturing());
    const pid_t spel = StartInDeAchtergrond(tmux);
    ASSERT_GT(spel, 0) << tmux.Tekst();
    tmux.Typ("fg");
    tmux.Toetsen({"Enter"});
    ASSERT_TRUE(e2e::WachtTot(tmux, IsTitel)) << tmux.Tekst();
    EindigOpDeTitelEnVerlaatDeShell(tmux);
  }
  {
    Tmux tmux(ShellMetJobbesturing());
    const pid_t spel = StartInDeAchtergrond(tmux);
    ASSERT_GT(spel, 0) << tmux.Tekst();
    // As `kill %1` does for a stopped job.
    ASSERT_EQ(kill(spel, SIGTERM), 0);
    ASSERT_EQ(kill(spel, SIGCONT), 0);
    EXPECT_TRUE(e2e::WachtTot(
        tmux, [&](const auto&) { return e2e::SpelProces(tmux) == 0; }, 2s))
        << "still there: " << Toestand(spel);
    tmux.Typ("wait $!; echo \"job=$?\"");
    tmux.Toetsen({"Enter"});
    EXPECT_TRUE(tmux.WachtOp("job=143")) << tmux.Tekst() << tmux.Foutuitvoer();
  }
}
