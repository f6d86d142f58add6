// Taking the terminal over and giving it back: at the start, at the end, and around a suspend.
#include "console/terminal/terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <term.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace console {
namespace {

bool IsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

// xterm's metaSendsEscape (DECSET 1036): Alt and a key as ESC and that key, which the decoder
// reads as Alt, instead of the key's character with its eighth bit set (Alt+j would type ê).
// Terminals without it ignore the mode. The mode the terminal had is saved first (XTSAVE) and
// given back at the end (XTRESTORE) after it is switched off: a terminal without XTRESTORE is
// left with the mode off.
constexpr char kMetaAlsEsc[] = "\x1b[?1036s\x1b[?1036h";
constexpr char kMetaTerug[] = "\x1b[?1036l\x1b[?1036r";

// What the player is told when the process may not open the files that the terminal needs.
constexpr char kTeWeinigBestanden[] = "er mogen te weinig bestanden tegelijk open zijn (ulimit -n)";

bool TeWeinigBestanden(int fout) {
  return fout == EMFILE || fout == ENFILE;
}

// Whether one more descriptor would be refused by the limit, as curses' look-up of the terminfo
// entry was (curses keeps no error number of it).
bool GeenBestandMeer() {
  const int proef = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0);
  if (proef >= 0) {
    close(proef);
    return false;
  }
  return TeWeinigBestanden(errno);
}

// What tputs writes, collected for the crash handler (tputs takes a plain function).
std::string* verzameld = nullptr;
int Verzamel(int teken) {
  verzameld->push_back(static_cast<char>(teken));
  return teken;
}

// The bytes that undo our terminal modes: attributes off, cursor shown, keypad back, alternate
// screen left, xterm's Alt back. Of the terminal that setupterm set up.
std::string HerstelReeks() {
  std::string reeks = kMetaTerug;
  verzameld = &reeks;
  for (const char* naam : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    const char* waarde = tigetstr(naam);
    if (waarde != nullptr && waarde != reinterpret_cast<char*>(-1)) tputs(waarde, 1, Verzamel);
  }
  verzameld = nullptr;
  return reeks;
}

// Why TERM names no terminal the game can draw on, or "" when it names one; then `herstel` holds
// the bytes that undo our terminal modes, for the crash handler. Reads terminfo only; writes
// nothing to the terminal.
std::string TermBezwaar(const char* term, std::string& herstel) {
  const std::string naam = std::string("het terminaltype \"") + term + "\" (TERM)";
  int fout = 0;
  if (setupterm(term, STDOUT_FILENO, &fout) != OK) {
    return GeenBestandMeer() ? kTeWeinigBestanden : naam + " is onbekend";
  }
  const char* cup = tigetstr("cup");
  const bool plaatsbaar = cup != nullptr && cup != reinterpret_cast<char*>(-1);
  herstel = HerstelReeks();
  del_curterm(cur_term);
  return plaatsbaar ? "" : naam + " kan de cursor niet plaatsen";
}

}  // namespace

std::unique_ptr<Terminal> Terminal::Openen(std::string& reden) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    reden = "de invoer of uitvoer is geen terminal; start het spel in een terminalvenster";
    return nullptr;
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    reden = "TERM is niet gezet, dus het soort terminal is onbekend";
    return nullptr;
  }
  termios oorspronkelijk{};
  if (tcgetattr(STDIN_FILENO, &oorspronkelijk) != 0) {
    reden = "de instellingen van de terminal zijn niet te lezen";
    return nullptr;
  }
  std::string herstel;
  reden = TermBezwaar(term, herstel);
  if (!reden.empty()) return nullptr;
  std::unique_ptr<Signalen> signalen;
  try {
    signalen = std::make_unique<Signalen>();
  } catch (const std::system_error& fout) {
    reden = TeWeinigBestanden(fout.code().value())
                ? kTeWeinigBestanden
                : std::string("de signalen zijn niet op te vangen (") + fout.what() + ")";
    return nullptr;
  }
  // Setting up the terminal from the background would stop the game where no signal could end
  // it; it waits here instead.
  switch (signalen->WachtOpVoorgrond(STDIN_FILENO)) {
    case Signalen::Voorgrond::Ja:
      break;
    case Signalen::Voorgrond::Einde:
      throw Beeindigd{signalen->Ophalen().einde};
    case Signalen::Voorgrond::Onmogelijk:
      reden =
          "het spel draait op de achtergrond en kan de terminal niet krijgen; start het op de "
          "voorgrond";
      return nullptr;
  }
  // A terminfo entry that curses cannot read crashes it (in newterm, start_color or keypad),
  // with the terminal already raw: the crash handler is in place before curses reads it.
  signalen->BijCrash(STDOUT_FILENO, oorspronkelijk, herstel);
  ::screen* scherm = newterm(nullptr, stdout, stdin);
  if (scherm == nullptr) {
    reden = GeenBestandMeer() ? kTeWeinigBestanden
                              : std::string("het terminaltype \"") + term + "\" (TERM) is onbekend";
    return nullptr;
  }
  std::unique_ptr<Terminal> terminal(new Terminal(scherm, oorspronkelijk, std::move(signalen)));
  terminal->Instellen();
  return terminal;
}

Terminal::Terminal(::screen* scherm, const termios& oorspronkelijk,
                   std::unique_ptr<Signalen> signalen)
    : scherm_(scherm), oorspronkelijk_(oorspronkelijk), signalen_(std::move(signalen)) {}

void Terminal::Instellen() {
  const Signalen::Schrijven schrijven;
  noecho();
  cbreak();
  nonl();
  ZonderUitvoerStop();
  intrflush(stdscr, FALSE);
  // The keypad sends its own sequences (ESC O p for 0, ESC O M for Enter), which the decoder
  // reads as a PC keypad with NumLock; the keys are read from stdin by us, not by curses.
  keypad(stdscr, TRUE);
  // Drawing does not look for typed keys first: one system call less per frame.
  typeahead(-1);
  utf8_ = IsUtf8();
  decoder_ = utf8_ ? ToetsDecoder() : ToetsDecoder(EigenTekenset());
  KiesPalet();
  KiesGlyphs();
  Indelen();
  TekenCursor();
  Stuur(kMetaAlsEsc);
}

void Terminal::ZonderUitvoerStop() {
  // Ctrl+S (or a 0x13 in pasted text) would stop the terminal's output, and the game inside a
  // write to it where no signal ends it: Ctrl+S and Ctrl+Q are keys like any other, as on the
  // PC. curses keeps these modes as the program's, for the return from a suspend.
  termios modi{};
  if (tcgetattr(STDIN_FILENO, &modi) != 0) return;
  modi.c_iflag &= ~static_cast<tcflag_t>(IXON);
  tcsetattr(STDIN_FILENO, TCSANOW, &modi);
  def_prog_mode();
}

void Terminal::Stuur(std::string_view reeks) {
  // Past curses, which has no way to send bytes of no capability of its own.
  const Signalen::Schrijven schrijven;
  while (!reeks.empty() && !opgehangen_) {
    const ssize_t geschreven = write(STDOUT_FILENO, reeks.data(), reeks.size());
    if (geschreven > 0) {
      reeks.remove_prefix(static_cast<std::size_t>(geschreven));
    } else if (geschreven < 0 && (errno == EIO || errno == EPIPE)) {
      opgehangen_ = true;
    } else if (geschreven == 0 || errno != EINTR) {
      return;
    }
  }
}

Terminal::~Terminal() {
  // While suspended the terminal is the shell's already; and from the background, touching it
  // would stop the game once more, where nothing could end it. A terminal that hung up is left
  // alone: nothing reaches it any more.
  if (!teruggegeven_ && !opgehangen_ && OpDeVoorgrond(STDIN_FILENO)) {
    if (uitgesteld_) Teken();
    Teruggeven();
  }
  delscreen(scherm_);
  // Last: a crash until here still gives the terminal back.
  signalen_.reset();
}

void Terminal::Teruggeven() {
  // Each setting undone, then ncurses leaves the alternate screen and restores the tty modes it
  // found; the modes saved at the start go back last, whatever ncurses thought they were.
  const Signalen::Schrijven schrijven;
  curs_set(1);
  keypad(stdscr, FALSE);
  endwin();
  Stuur(kMetaTerug);
  // After the bytes, unless they were given up: a terminal that does not read drains nothing.
  tcsetattr(STDIN_FILENO, Signalen::Afgesneden() ? TCSANOW : TCSADRAIN, &oorspronkelijk_);
  teruggegeven_ = true;
}

const char* Terminal::Vermogen(const char* naam) {
  const char* waarde = tigetstr(naam);
  return waarde == reinterpret_cast<char*>(-1) ? nullptr : waarde;
}

void Terminal::VerwerkSignalen() {
  const Ontvangen ontvangen = signalen_->Ophalen();
  if (ontvangen.einde != 0) throw Beeindigd{ontvangen.einde};
  // Ctrl+Z, or a stop by someone else after which the game goes on in the background, where it
  // must not touch the terminal.
  if (ontvangen.stoppen || (ontvangen.verder && !OpDeVoorgrond(STDIN_FILENO))) {
    Opschorten();
    return;
  }
  if (ontvangen.verder) {
    // Stopped by someone else (SIGSTOP): whatever was drawn meanwhile is drawn over.
    clearok(curscr, TRUE);
    allesTekenen_ = true;
  }
  if (ontvangen.grootte || ontvangen.verder) NieuweGrootte();
}

void Terminal::Opschorten() {
  const KlokStil stil(*this);
  // From the background the terminal cannot be given back (each call would stop the game); the
  // wait for the foreground stops it there instead.
  const bool vooraan = OpDeVoorgrond(STDIN_FILENO);
  if (vooraan) {
    Teruggeven();
    signalen_->Stoppen();
  }
  teruggegeven_ = true;
  if (signalen_->WachtOpVoorgrond(STDIN_FILENO) == Signalen::Voorgrond::Einde) {
    throw Beeindigd{signalen_->Ophalen().einde};
  }
  teruggegeven_ = false;
  if (!vooraan) {
    // Never given back: our tty modes and the keypad mode go back over the shell's.
    reset_prog_mode();
    keypad(stdscr, FALSE);
  }
  // Back after fg: ncurses takes the terminal again with the next refresh, which draws every
  // cell anew; the size may have changed meanwhile.
  const Signalen::Schrijven schrijven;
  keypad(stdscr, TRUE);
  Stuur(kMetaAlsEsc);
  cursor_ = -1;
  clearok(curscr, TRUE);
  NieuweGrootte();
}

void Terminal::Speel(const Klank& klank) {
  if (geluidskaart_) geluidskaart_->Speel(klank);
}

}  // namespace console
