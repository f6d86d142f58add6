// The terminal device on a pseudo-terminal of its own: what it writes to the terminal, the keys
// it reads from it, and the terminal it leaves behind.
#include "console/terminal/terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "console/cp437.h"
#include "console/toetsen.h"

namespace console {
namespace {

using namespace std::chrono_literals;

// stdin and stdout on a fresh 80x25 pseudo-terminal for as long as it lives, with TERM, NO_COLOR
// and the character type (LC_CTYPE) as given. Nothing may be asserted meanwhile: gtest would
// write its report into it.
class Pty {
 public:
  explicit Pty(const char* term, const char* geenKleur = nullptr,
               const char* tekenset = "C.UTF-8") {
    winsize grootte{};
    grootte.ws_row = kRijen;
    grootte.ws_col = kKolommen;
    if (openpty(&meester_, &slaaf_, nullptr, nullptr, &grootte) != 0) std::abort();
    fcntl(meester_, F_SETFL, O_NONBLOCK);
    std::fflush(stdout);
    oudIn_ = dup(STDIN_FILENO);
    oudUit_ = dup(STDOUT_FILENO);
    dup2(slaaf_, STDIN_FILENO);
    dup2(slaaf_, STDOUT_FILENO);
    Zet("TERM", term, oudTerm_);
    Zet("NO_COLOR", geenKleur, oudGeenKleur_);
    oudeTekenset_ = std::setlocale(LC_CTYPE, nullptr);
    if (std::setlocale(LC_CTYPE, tekenset) == nullptr) std::abort();
  }
  ~Pty() {
    std::setlocale(LC_CTYPE, oudeTekenset_.c_str());
    std::fflush(stdout);
    dup2(oudIn_, STDIN_FILENO);
    dup2(oudUit_, STDOUT_FILENO);
    close(oudIn_);
    close(oudUit_);
    close(slaaf_);
    close(meester_);
    Zet("TERM", oudTerm_ ? oudTerm_->c_str() : nullptr, oudTerm_);
    Zet("NO_COLOR", oudGeenKleur_ ? oudGeenKleur_->c_str() : nullptr, oudGeenKleur_);
  }

  // Everything written to the terminal since the last call.
  std::string Lees() {
    std::string uit;
    char blok[4096];
    for (ssize_t n; (n = read(meester_, blok, sizeof blok)) > 0;) uit.append(blok, n);
    return uit;
  }
  // Types `bytes` on the terminal's keyboard.
  void Typ(const std::string& bytes) {
    if (write(meester_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      std::abort();
  }
  // Closes the terminal's far side, as a terminal window that is closed.
  void Ophangen() {
    close(meester_);
    meester_ = -1;
  }
  termios Modi() const {
    termios modi{};
    tcgetattr(slaaf_, &modi);
    return modi;
  }
  // Gives the terminal a new size, as a window resized by the player; the kernel would signal
  // the terminal's foreground process, which this process is not, so it signals itself.
  void Grootte(int breedte, int hoogte) {
    winsize grootte{};
    grootte.ws_row = static_cast<unsigned short>(hoogte);
    grootte.ws_col = static_cast<unsigned short>(breedte);
    ioctl(meester_, TIOCSWINSZ, &grootte);
    kill(getpid(), SIGWINCH);
  }

 private:
  static void Zet(const char* naam, const char* waarde, std::optional<std::string>& oud) {
    const char* nu = std::getenv(naam);
    const std::optional<std::string> bewaard = nu ? std::optional<std::string>(nu) : std::nullopt;
    if (waarde) {
      setenv(naam, waarde, 1);
    } else {
      unsetenv(naam);
    }
    oud = bewaard;
  }

  int meester_ = -1, slaaf_ = -1, oudIn_ = -1, oudUit_ = -1;
  std::optional<std::string> oudTerm_, oudGeenKleur_;
  std::string oudeTekenset_;
};

// Opens the terminal on a fresh pseudo-terminal and runs `stap` on it; gives why it did not
// open, or "" when it did. The terminal is closed again before the pseudo-terminal goes.
std::string MetTerminal(const char* term, const char* geenKleur,
                        const std::function<void(Terminal&, Pty&)>& stap,
                        const char* tekenset = "C.UTF-8") {
  Pty pty(term, geenKleur, tekenset);
  std::string reden;
  std::unique_ptr<Terminal> terminal = Terminal::Openen(reden);
  if (!terminal) return reden.empty() ? "no reason given" : reden;
  stap(*terminal, pty);
  return "";
}

std::string MetTerminal(const char* term, const std::function<void(Terminal&, Pty&)>& stap) {
  return MetTerminal(term, nullptr, stap);
}

// An 80x25 screen in light grey on black with `tekst` (CP437) from (1, 1).
Beeld MetTekst(const std::string& tekst, Cel sjabloon = {}) {
  Beeld beeld{};
  for (std::size_t i = 0; i < tekst.size(); ++i) {
    beeld.cellen[i] = sjabloon;
    beeld.cellen[i].teken = static_cast<std::uint8_t>(tekst[i]);
  }
  return beeld;
}

// The numbers of every SGR sequence (ESC [ ... m) in `uit`; "ESC [ m" counts as 0.
std::set<int> SgrGetallen(const std::string& uit) {
  std::set<int> getallen;
  for (std::size_t i = uit.find("\x1b["); i != std::string::npos; i = uit.find("\x1b[", i + 1)) {
    std::size_t eind = i + 2;
    while (eind < uit.size() &&
           (std::isdigit(static_cast<unsigned char>(uit[eind])) || uit[eind] == ';'))
      ++eind;
    if (eind >= uit.size() || uit[eind] != 'm') continue;
    std::string getal;
    for (std::size_t j = i + 2; j <= eind; ++j) {
      if (uit[j] == ';' || uit[j] == 'm') {
        getallen.insert(getal.empty() ? 0 : std::stoi(getal));
        getal.clear();
      } else {
        getal.push_back(uit[j]);
      }
    }
  }
  return getallen;
}

// What `uit` writes as text, its escape sequences and cursor moves left out.
std::string Zichtbaar(const std::string& uit) {
  std::string tekst;
  for (std::size_t i = 0; i < uit.size(); ++i) {
    if (uit[i] != '\x1b') {
      if (static_cast<unsigned char>(uit[i]) >= 0x20) tekst.push_back(uit[i]);
    } else if (i + 1 < uit.size() && uit[i + 1] == '[') {
      i += 2;
      while (i < uit.size() && (uit[i] < 0x40 || uit[i] > 0x7E)) ++i;
    } else if (i + 1 < uit.size() && (uit[i + 1] == '(' || uit[i + 1] == ')')) {
      i += 2;
    } else {
      ++i;
    }
  }
  return tekst;
}

// Like Zichtbaar, with what is drawn from the VT100 line-drawing set (between ESC ( 0 and
// ESC ( B) as the glyphs that set shows.
std::string Getekend(const std::string& uit) {
  static const std::map<char, std::string> kLijnen = {
      {'l', "┌"}, {'q', "─"}, {'k', "┐"}, {'x', "│"}, {'t', "├"},
      {'n', "┼"}, {'a', "▒"}, {'o', "⎺"}, {'s', "⎽"}, {'0', "█"}};
  std::string tekst;
  bool lijnen = false;
  for (std::size_t i = 0; i < uit.size(); ++i) {
    if (uit.compare(i, 3, "\x1b(0") == 0 || uit.compare(i, 3, "\x1b(B") == 0) {
      lijnen = uit[i + 2] == '0';
      i += 2;
    } else if (uit[i] == '\x1b' && i + 1 < uit.size() && uit[i + 1] == '[') {
      for (i += 2; i < uit.size() && (uit[i] < 0x40 || uit[i] > 0x7E);) ++i;
    } else if (static_cast<unsigned char>(uit[i]) >= 0x20) {
      const auto lijn = kLijnen.find(uit[i]);
      tekst += lijnen && lijn != kLijnen.end() ? lijn->second : std::string(1, uit[i]);
    }
  }
  return tekst;
}

// Lets the device draw what it holds back and gives what it wrote.
std::string Uitgestuurd(Terminal& terminal, Pty& pty) {
  terminal.WachtOpInvoer(terminal.Nu() + 20'000'000);
  return pty.Lees();
}

TEST(Terminal, TekentElkeCp437CodeAlsZijnGlyph) {
  std::string alle;
  for (int code = 0; code < 256; ++code) alle.push_back(static_cast<char>(code));
  std::string uit;
  ASSERT_EQ(MetTerminal("xterm-256color",
                        [&](Terminal& terminal, Pty& pty) {
                          pty.Lees();
                          terminal.Toon(MetTekst(alle));
                          uit = Uitgestuurd(terminal, pty);
                        }),
            "");
  for (int code = 1; code < 256; ++code) {
    if (code == ' ') continue;
    const std::string glyph = NaarUtf8(std::string(1, static_cast<char>(code)));
    EXPECT_NE(uit.find(glyph), std::string::npos) << "code " << code << " (" << glyph << ")";
  }
  // Only the terminal's own cursor moves and escape sequences: no control byte of the text.
  for (unsigned char byte : uit) {
    const bool beweging = byte == '\b' || byte == '\t' || byte == '\n' || byte == '\r';
    EXPECT_TRUE(byte >= 0x20 || byte == 0x1B || beweging) << "control byte " << int(byte);
  }
}

TEST(Terminal, SchrijftAlleenWatVeranderde) {
  std::string eerste, zelfde, eenCel, snelleReeks;
  ASSERT_EQ(MetTerminal("xterm-256color",
                        [&](Terminal& terminal, Pty& pty) {
                          terminal.Toon(MetTekst("Druk op de spatiebalk"));
                          eerste = Uitgestuurd(terminal, pty);
                          terminal.Toon(MetTekst("Druk op de spatiebalk"));
                          zelfde = Uitgestuurd(terminal, pty);
                          terminal.Toon(MetTekst("Druk op de Spatiebalk"));
                          eenCel = Uitgestuurd(terminal, pty);
                          // A burst of screens within one frame: only the last one is drawn.
                          for (char c = 'a'; c <= 'j'; ++c)
                            terminal.Toon(MetTekst(std::string(1, c) + "xyz"));
                          snelleReeks = Uitgestuurd(terminal, pty);
                        }),
            "");
  EXPECT_NE(Zichtbaar(eerste).find("Druk op de spatiebalk"), std::string::npos);
  EXPECT_EQ(zelfde, "");
  EXPECT_EQ(Zichtbaar(eenCel), "S");
  // The first three of the burst are drawn at once, the last one at the next frame, none between.
  EXPECT_EQ(Zichtbaar(snelleReeks), "axyzbcj");
}

TEST(Terminal, ToontDeCursorAlleenAlsHijZichtbaarIs) {
  std::string zichtbaar, verborgen;
  ASSERT_EQ(MetTerminal("xterm-256color",
                        [&](Terminal& terminal, Pty& pty) {
                          Beeld beeld = MetTekst("Naam: ");
                          terminal.Toon(beeld);
                          Uitgestuurd(terminal, pty);
                          beeld.cursorZichtbaar = true;
                          beeld.cursorRij = 5;
                          beeld.cursorKolom = 10;
                          beeld.Op(1, 7).teken = 'J';
                          terminal.Toon(beeld);
                          zichtbaar = Uitgestuurd(terminal, pty);
                          beeld.cursorZichtbaar = false;
                          beeld.Op(1, 8).teken = 'a';
                          terminal.Toon(beeld);
                          verborgen = Uitgestuurd(terminal, pty);
                        }),
            "");
  EXPECT_NE(zichtbaar.find("\x1b[?25h"), std::string::npos) << zichtbaar;
  EXPECT_NE(verborgen.find("\x1b[?25l"), std::string::npos) << verborgen;
  EXPECT_EQ(verborgen.find("\x1b[?25h"), std::string::npos) << verborgen;
}

TEST(Terminal, KleurenGaanOpNaamEnHelderWordtKleurOfVet) {
  struct Geval {
    const char* term;
    const char* geenKleur;
    std::uint8_t voorgrond, achtergrond;
    std::set<int> verwacht;  // SGR numbers that must come
    std::set<int> verboden;  // and ones that must not
  };
  const Geval gevallen[] = {
      {"xterm-256color", nullptr, 1, 0, {34, 40}, {}},    // blue, not curses 1 (red)
      {"xterm-256color", nullptr, 4, 0, {31, 40}, {}},    // red
      {"xterm-256color", nullptr, 3, 0, {36, 40}, {}},    // cyan
      {"xterm-256color", nullptr, 6, 0, {33, 40}, {}},    // brown: yellow
      {"xterm-256color", nullptr, 15, 1, {97, 44}, {1}},  // bright white on blue: colour 15
      {"xterm-256color", nullptr, 9, 0, {94}, {1}},       // bright blue
      {"xterm-256color", nullptr, 17, 0, {34, 5}, {}},    // blue, blinking
      {"screen", nullptr, 9, 0, {34, 1}, {94}},           // 8 colours: bright is bold
      {"screen", nullptr, 2, 5, {32, 45}, {1}},           // green on magenta
      {"xterm-256color", "1", 15, 0, {1}, {37, 97}},      // no colours: bright is bold
      {"xterm-256color", "1", 0, 7, {7}, {30, 47}},       // black on light grey: reverse
      {"xterm-256color", "1", 23, 0, {5}, {37}},          // blinking
  };
  for (const Geval& geval : gevallen) {
    std::string uit;
    ASSERT_EQ(
        MetTerminal(geval.term, geval.geenKleur,
                    [&](Terminal& terminal, Pty& pty) {
                      terminal.Toon(MetTekst("."));
                      Uitgestuurd(terminal, pty);
                      terminal.Toon(MetTekst("X", Cel{'X', geval.voorgrond, geval.achtergrond}));
                      uit = Uitgestuurd(terminal, pty);
                    }),
        "");
    const std::set<int> getallen = SgrGetallen(uit.substr(0, uit.find('X')));
    const std::string naam = std::string(geval.term) + (geval.geenKleur ? " NO_COLOR" : "") +
                             " colour " + std::to_string(geval.voorgrond) + " on " +
                             std::to_string(geval.achtergrond);
    for (int getal : geval.verwacht) EXPECT_TRUE(getallen.count(getal)) << naam << ": " << getal;
    for (int getal : geval.verboden) EXPECT_FALSE(getallen.count(getal)) << naam << ": " << getal;
  }
}

TEST(Terminal, SoortVolgtDeKleurenVanDeTerminal) {
  struct Geval {
    const char* term;
    const char* geenKleur;
    Weergave verwacht;
  };
  const Geval gevallen[] = {
      {"xterm-256color", nullptr, Weergave::Kleur},  {"screen", nullptr, Weergave::Kleur},
      {"xterm-256color", "", Weergave::Kleur},  // NO_COLOR set but empty does not count
      {"xterm-256color", "1", Weergave::Monochroom}, {"vt100", nullptr, Weergave::Monochroom},
  };
  for (const Geval& geval : gevallen) {
    Weergave soort{};
    ASSERT_EQ(MetTerminal(geval.term, geval.geenKleur,
                          [&](Terminal& terminal, Pty&) { soort = terminal.Soort(); }),
              "");
    EXPECT_EQ(soort, geval.verwacht)
        << geval.term << " NO_COLOR=" << (geval.geenKleur ? geval.geenKleur : "-");
  }
}

TEST(Terminal, LeestToetsenInDeCodesVanHetToetsenbord) {
  struct Geval {
    std::string getypt;
    std::vector<std::string> verwacht;
  };
  const Geval gevallen[] = {
      {"\x1bOA", {kOmhoog}},  // the arrow keys as the keypad mode sends them
      {"\x1bOD\x1bOC", {kLinks, kRechts}},
      {"\x1b[3~", {kDel}},
      {"\x1b[15~", {Functietoets(5)}},
      {"\x1b[24~", {Functietoets(12)}},
      // The same keys as other terminals send them, whatever TERM says.
      {"\x1b[A", {kOmhoog}},
      {"\x1b[1~\x1b[H\x1bOH", {kHome, kHome, kHome}},
      {"\x1b[4~\x1b[F", {kEnd, kEnd}},
      {"\x1b[11~\x1b[[A", {Functietoets(1), Functietoets(1)}},
      {"\x1b", {kEsc}},
      {"\x1b\x1bOB", {Uitgebreid(160)}},  // Alt+Down from rxvt, through tmux
      // The keypad in application mode, Alt and a letter; a mouse report is no key.
      {"\x1bOM\x1bOq\x1bOn", {"\r", "1", "."}},
      {"\x1bj", {std::string(1, '\0') + '\x24'}},
      {"\x1b[<0;3;4Mx", {"x"}},
      {"\r", {kEnter}},
      {"\x7f", {kBackspace}},
      {"a B", {"a", " ", "B"}},
      {"é", {"\x82"}},
      {"€", {kOnbekend}},
  };
  for (const Geval& geval : gevallen) {
    std::vector<std::string> gelezen;
    ASSERT_EQ(MetTerminal("xterm-256color",
                          [&](Terminal& terminal, Pty& pty) {
                            pty.Typ(geval.getypt);
                            const Tijdstip tot = terminal.Nu() + 300'000'000;
                            while (gelezen.size() < geval.verwacht.size() && terminal.Nu() < tot) {
                              for (auto& toets : terminal.WachtOpInvoer(tot))
                                gelezen.push_back(toets);
                            }
                          }),
              "");
    EXPECT_EQ(gelezen, geval.verwacht) << geval.getypt;
  }
}

TEST(Terminal, EenLosseEscTeltBinnen40ms) {
  // The best of three tries: a busy machine delays some, a slow Esc delays every one.
  std::vector<std::vector<std::string>> gelezen;
  Tijdstip snelste = kNooit;
  ASSERT_EQ(MetTerminal("xterm-256color",
                        [&](Terminal& terminal, Pty& pty) {
                          for (int keer = 0; keer < 3; ++keer) {
                            const Tijdstip begin = terminal.Nu();
                            pty.Typ("\x1b");
                            gelezen.push_back(terminal.WachtOpInvoer(begin + 1'000'000'000));
                            snelste = std::min(snelste, terminal.Nu() - begin);
                          }
                        }),
            "");
  EXPECT_EQ(gelezen, std::vector<std::vector<std::string>>(3, {kEsc}));
  EXPECT_LE(snelste, 40'000'000);
}

TEST(Terminal, EenReeksTeltOokAlsHetSpelPasLaatKijkt) {
  std::vector<std::string> eerst, daarna, esc;
  ASSERT_EQ(MetTerminal("xterm-256color",
                        [&](Terminal& terminal, Pty& pty) {
                          pty.Typ("\x1b");
                          eerst = terminal.WachtOpInvoer(terminal.Nu());
                          // The rest of the arrow comes at once, but the game is busy for longer
                          // than the Esc delay before it looks again.
                          pty.Typ("[A");
                          std::this_thread::sleep_for(100ms);
                          daarna = terminal.WachtOpInvoer(terminal.Nu() + 300'000'000);
                          // A lone Esc looked at late is still Esc.
                          pty.Typ("\x1b");
                          std::this_thread::sleep_for(100ms);
                          esc = terminal.WachtOpInvoer(terminal.Nu() + 300'000'000);
                        }),
            "");
  EXPECT_TRUE(eerst.empty());
  EXPECT_EQ(daarna, std::vector<std::string>{kOmhoog});
  EXPECT_EQ(esc, std::vector<std::string>{kEsc});
}

TEST(Terminal, WachtZonderInvoerTotHetMoment) {
  // Never before the moment; and, at best of five tries (a busy machine wakes some late, a wait
  // that oversleeps wakes every one late), within 5 ms after it.
  Tijdstip minsteOver = kNooit, minsteMeteen = kNooit;
  ASSERT_EQ(MetTerminal("xterm-256color",
                        [&](Terminal& terminal, Pty&) {
                          for (int keer = 0; keer < 5; ++keer) {
                            const Tijdstip tot = terminal.Nu() + 30'000'000;
                            terminal.WachtOpInvoer(tot);
                            minsteOver = std::min(minsteOver, terminal.Nu() - tot);
                            const Tijdstip begin = terminal.Nu();
                            terminal.WachtOpInvoer(begin - 1);
                            minsteMeteen = std::min(minsteMeteen, terminal.Nu() - begin);
                          }
                        }),
            "");
  EXPECT_GE(minsteOver, 0);
  EXPECT_LT(minsteOver, 5'000'000);
  EXPECT_LT(minsteMeteen, 2'000'000);
}

TEST(Terminal, WachtZonderTijdgrensTotEenToetsEnTekentIntussenHetUitgesteldeBeeld) {
  std::vector<std::string> gelezen;
  std::string tijdensWachten;
  Tijdstip duur = 0;
  ASSERT_EQ(MetTerminal("xterm-256color",
                        [&](Terminal& terminal, Pty& pty) {
                          // The first three frames pass at once, the fourth waits for its moment.
                          for (char c = 'a'; c <= 'd'; ++c)
                            terminal.Toon(MetTekst(std::string(1, c) + "xyz"));
                          pty.Lees();
                          std::thread speler([&] {
                            std::this_thread::sleep_for(150ms);
                            tijdensWachten = pty.Lees();
                            pty.Typ("k");
                          });
                          const Tijdstip begin = terminal.Nu();
                          gelezen = terminal.WachtOpInvoer(kNooit);
                          duur = terminal.Nu() - begin;
                          speler.join();
                        }),
            "");
  EXPECT_EQ(gelezen, std::vector<std::string>{"k"});
  EXPECT_GE(duur, 150'000'000);
  EXPECT_EQ(Zichtbaar(tijdensWachten), "d") << "the frame that was due came during the wait";
}

TEST(Terminal, WachtZonderTijdgrensEindigtOpEenSignaal) {
  std::optional<int> gevangen;
  ASSERT_EQ(MetTerminal("xterm-256color",
                        [&](Terminal& terminal, Pty&) {
                          std::thread afzender([] {
                            std::this_thread::sleep_for(50ms);
                            kill(getpid(), SIGTERM);
                          });
                          try {
                            terminal.WachtOpInvoer(kNooit);
                          } catch (const Beeindigd& beeindigd) {
                            gevangen = beeindigd.signaal;
                          }
                          afzender.join();
                        }),
            "");
  EXPECT_EQ(gevangen, SIGTERM);
}

// A terminal that hung up ends the game as SIGHUP does, however the wait was asked: with no
// time limit (where nothing else would ever end it), with a moment far off, and while the game
// pauses in a window too small.
TEST(Terminal, EenOpgehangenTerminalEindigtElkeWachtAlsSIGHUP) {
  struct Geval {
    const char* naam;
    bool tijdgrens;
    bool klein;
  };
  for (const Geval& geval :
       {Geval{"without a time limit", false, false}, Geval{"with a time limit", true, false},
        Geval{"in a window too small", false, true}}) {
    int signaal = 0;
    std::chrono::steady_clock::duration duur{};
    const auto hangOp = [&](Terminal& terminal, Pty& pty) {
      // Too small, the wait pauses until the window grows; the hang-up comes in the pause.
      if (geval.klein) pty.Grootte(70, 20);
      std::thread ophangen([&] {
        if (geval.klein) std::this_thread::sleep_for(100ms);
        pty.Ophangen();
      });
      // Should the wait never end, SIGTERM ends it after 2 s.
      std::atomic<bool> klaar = false;
      std::thread wekker([&] {
        for (int i = 0; i < 200 && !klaar; ++i) std::this_thread::sleep_for(10ms);
        if (!klaar) kill(getpid(), SIGTERM);
      });
      if (!geval.klein) ophangen.join();
      const auto begin = std::chrono::steady_clock::now();
      try {
        terminal.WachtOpInvoer(geval.tijdgrens ? terminal.Nu() + 10'000'000'000 : kNooit);
      } catch (const Beeindigd& beeindigd) {
        signaal = beeindigd.signaal;
      }
      duur = std::chrono::steady_clock::now() - begin;
      klaar = true;
      wekker.join();
      if (ophangen.joinable()) ophangen.join();
    };
    ASSERT_EQ(MetTerminal("xterm-256color", hangOp), "");
    EXPECT_EQ(signaal, SIGHUP) << geval.naam;
    // The pause, 100 ms, and a moment.
    EXPECT_LT(duur, geval.klein ? 200ms : 100ms) << geval.naam;
  }
}

TEST(Terminal, GeeftDeTerminalTerugZoalsHijWas) {
  termios voor{}, tijdens{}, na{};
  std::string begin, afscheid, reden;
  {
    Pty pty("xterm-256color");
    voor = pty.Modi();
    {
      auto terminal = Terminal::Openen(reden);
      if (terminal) {
        terminal->Toon(MetTekst("x"));
        begin = Uitgestuurd(*terminal, pty);
        tijdens = pty.Modi();
      }
    }
    afscheid = pty.Lees();
    na = pty.Modi();
  }
  ASSERT_EQ(reden, "");
  EXPECT_FALSE(tijdens.c_lflag & ECHO);
  EXPECT_FALSE(tijdens.c_lflag & ICANON);
  EXPECT_FALSE(tijdens.c_iflag & IXON) << "Ctrl+S stops no output while the game runs";
  EXPECT_TRUE(voor.c_iflag & IXON) << "a new terminal has output flow control";
  EXPECT_EQ(na.c_lflag, voor.c_lflag);
  EXPECT_EQ(na.c_iflag, voor.c_iflag);
  EXPECT_EQ(na.c_oflag, voor.c_oflag);
  EXPECT_EQ(std::string(na.c_cc, na.c_cc + NCCS), std::string(voor.c_cc, voor.c_cc + NCCS));
  EXPECT_NE(afscheid.find("\x1b[?1049l"), std::string::npos) << "alternate screen left";
  EXPECT_NE(afscheid.find("\x1b[?25h"), std::string::npos) << "cursor shown";
  EXPECT_NE(afscheid.find("\x1b[?1l"), std::string::npos) << "cursor keys back to normal";
  EXPECT_NE(begin.find("\x1b[?1036h"), std::string::npos) << "xterm's Alt sends ESC";
  EXPECT_NE(afscheid.find("\x1b[?1036l"), std::string::npos) << "xterm's Alt back to its own";
  // The terminal's own Alt mode is saved before it is set (XTSAVE), and restored after it is
  // switched off (XTRESTORE), so that a terminal without XTRESTORE is left with it off.
  const auto bewaard = begin.find("\x1b[?1036s");
  ASSERT_NE(bewaard, std::string::npos) << "xterm's Alt mode saved";
  EXPECT_LT(bewaard, begin.find("\x1b[?1036h"));
  const auto terug = afscheid.find("\x1b[?1036r");
  ASSERT_NE(terug, std::string::npos) << "xterm's Alt mode restored";
  EXPECT_GT(terug, afscheid.find("\x1b[?1036l"));
}

TEST(Terminal, WeigertZonderBruikbareTerminalEnRaaktNietsAan) {
  struct Geval {
    const char* naam;
    const char* term;
    bool invoerUitBestand;
  };
  const Geval gevallen[] = {
      {"stdin not a terminal", "xterm-256color", true},
      {"TERM unset", nullptr, false},
      {"TERM empty", "", false},
      {"TERM unknown", "geen-bestaand-terminaltype", false},
      {"no cursor addressing", "dumb", false},
  };
  for (const Geval& geval : gevallen) {
    std::string reden, uit;
    bool geopend = false;
    termios voor{}, na{};
    {
      Pty pty(geval.term);
      voor = pty.Modi();
      const int bestand = geval.invoerUitBestand ? open("/dev/null", O_RDONLY) : -1;
      const int echteInvoer = dup(STDIN_FILENO);
      if (bestand >= 0) dup2(bestand, STDIN_FILENO);
      geopend = Terminal::Openen(reden) != nullptr;
      dup2(echteInvoer, STDIN_FILENO);
      close(echteInvoer);
      if (bestand >= 0) close(bestand);
      uit = pty.Lees();
      na = pty.Modi();
    }
    EXPECT_FALSE(geopend) << geval.naam;
    EXPECT_FALSE(reden.empty()) << geval.naam;
    EXPECT_EQ(reden.find('\n'), std::string::npos) << geval.naam;
    EXPECT_EQ(uit, "") << geval.naam;
    EXPECT_EQ(na.c_lflag, voor.c_lflag) << geval.naam;
  }
}

TEST(Terminal, TekentBuitenUtf8MetLijntekensEnAsciiNooitRauweBytes) {
  struct Geval {
    std::string tekst;     // CP437, drawn from (1, 1)
    std::string verwacht;  // as the terminal shows it
  };
  const Geval gevallen[] = {
      {Cp437("╔═╗"), "┌─┐"},  // double lines as the single lines of the set
      {Cp437("│├┼"), "│├┼"},   {Cp437("░▒▓"), "▒▒▒"},  // the shades as its checkerboard
      {Cp437("▀▄"), "⎺⎽"},      // half blocks as its top and bottom scan lines
      {Cp437("Café"), "Cafe"},  // a letter the locale lacks, without its accent
      {Cp437("☺"), "o"},
  };
  for (const Geval& geval : gevallen) {
    std::string uit;
    ASSERT_EQ(MetTerminal(
                  "xterm-256color", nullptr,
                  [&](Terminal& terminal, Pty& pty) {
                    terminal.Toon(MetTekst("."));
                    Uitgestuurd(terminal, pty);
                    terminal.Toon(MetTekst(geval.tekst));
                    uit = Uitgestuurd(terminal, pty);
                  },
                  "C"),
              "");
    EXPECT_EQ(Getekend(uit), geval.verwacht) << NaarUtf8(geval.tekst) << ": " << uit;
  }
  // A full block: a blank in reverse video.
  std::string blok;
  ASSERT_EQ(MetTerminal(
                "xterm-256color", nullptr,
                [&](Terminal& terminal, Pty& pty) {
                  terminal.Toon(MetTekst("."));
                  Uitgestuurd(terminal, pty);
                  terminal.Toon(MetTekst(Cp437("█")));
                  blok = Uitgestuurd(terminal, pty);
                },
                "C"),
            "");
  EXPECT_EQ(Getekend(blok), " ");
  EXPECT_TRUE(SgrGetallen(blok.substr(0, blok.find(' '))).count(7)) << blok;
  std::string alle;
  for (int code = 0; code < 256; ++code) alle.push_back(static_cast<char>(code));
  std::string uit;
  ASSERT_EQ(MetTerminal(
                "xterm-256color", nullptr,
                [&](Terminal& terminal, Pty& pty) {
                  terminal.Toon(MetTekst(alle));
                  uit = Uitgestuurd(terminal, pty);
                },
                "C"),
            "");
  for (unsigned char byte : uit) {
    const bool beweging = byte == '\b' || byte == '\t' || byte == '\n' || byte == '\r';
    EXPECT_TRUE((byte >= 0x20 && byte < 0x80) || byte == 0x1B || beweging) << "byte " << int(byte);
  }
}

TEST(Terminal, EenSignaalDatEindigtKomtAlsBeeindigdBijHetVolgendeGebeurtenispunt) {
  for (int signaal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    std::optional<int> gevangen;
    bool bleefLeven = false;
    termios tijdens{}, na{};
    {
      Pty pty("xterm-256color");
      std::string reden;
      {
        auto terminal = Terminal::Openen(reden);
        if (terminal) {
          tijdens = pty.Modi();
          // The handler only notes it: this process lives on until the next event point.
          raise(signaal);
          bleefLeven = true;
          try {
            terminal->WachtOpInvoer(terminal->Nu() + 1'000'000'000);
          } catch (const Beeindigd& beeindigd) {
            gevangen = beeindigd.signaal;
          }
        }
      }
      na = pty.Modi();
    }
    struct sigaction daarna {};
    sigaction(signaal, nullptr, &daarna);
    EXPECT_TRUE(bleefLeven) << signaal;
    EXPECT_EQ(gevangen, signaal);
    EXPECT_FALSE(tijdens.c_lflag & ECHO) << signaal;
    EXPECT_TRUE(na.c_lflag & ECHO) << signaal;
    EXPECT_TRUE(na.c_lflag & ICANON) << signaal;
    EXPECT_EQ(daarna.sa_handler, SIG_DFL) << "disposition back, signal " << signaal;
  }
}

TEST(Terminal, InEenTeKleinVensterStaatDeKlokStilEnTeltGeenToets) {
  std::string melding, terug;
  std::vector<std::string> gelezen;
  Tijdstip spelTijd = 0;
  std::chrono::steady_clock::duration echteTijd{};
  ASSERT_EQ(MetTerminal("xterm-256color",
                        [&](Terminal& terminal, Pty& pty) {
                          terminal.Toon(MetTekst("Kies de provincie:"));
                          Uitgestuurd(terminal, pty);
                          pty.Grootte(70, 20);
                          std::thread speler([&] {
                            std::this_thread::sleep_for(150ms);
                            pty.Typ("b");  // typed while the game pauses: not taken
                            std::this_thread::sleep_for(150ms);
                            melding = pty.Lees();
                            pty.Grootte(80, 25);
                          });
                          const auto begin = std::chrono::steady_clock::now();
                          const Tijdstip spelBegin = terminal.Nu();
                          gelezen = terminal.WachtOpInvoer(spelBegin + 50'000'000);
                          spelTijd = terminal.Nu() - spelBegin;
                          echteTijd = std::chrono::steady_clock::now() - begin;
                          speler.join();
                          terug = pty.Lees();
                        }),
            "");
  EXPECT_NE(melding.find("Het venster is te klein (70 x 20)."), std::string::npos) << melding;
  EXPECT_NE(melding.find("Maak het minstens 80 x 25 tekens groot;"), std::string::npos);
  EXPECT_EQ(melding.find("Kies"), std::string::npos) << "the screen is not drawn while small";
  EXPECT_TRUE(gelezen.empty()) << gelezen.front();
  EXPECT_GE(echteTijd, 300ms);
  // Only the 50 ms asked for passed on the game's clock, not the pause.
  EXPECT_GE(spelTijd, 50'000'000);
  EXPECT_LT(spelTijd, 150'000'000);
  EXPECT_NE(Zichtbaar(terug).find("Kies de provincie:"), std::string::npos) << "drawn anew";
}

}  // namespace
}  // namespace console
