#include "console/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "console/cp437.h"
#include "console/toets_decoder.h"

// term.h defines these as macros of terminfo capabilities; this file means the words.
#undef lines
#undef columns

namespace console {
namespace {

constexpr Tijdstip kSeconde = 1'000'000'000;
// At most 60 frames a second on average: a long burst of changes costs one frame per 1/60 s,
// not one write each. A few frames in a row pass at once, so that the blank screen of the
// start-up does not hold back the title behind it.
constexpr Tijdstip kBeeldAfstand = kSeconde / 60;
constexpr int kBeeldenAchterElkaar = 3;
// A lone Esc counts after this long; the bytes of an arrow or function key come far closer.
constexpr int kEscWachtMs = 25;

// PC colours 0-7 to the curses colours of the same names (PC 1 is blue, curses 1 is red).
constexpr short kCursesKleur[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

bool IsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

// The glyphs need a UTF-8 character type: the user's own locale if it is one, else C.UTF-8.
void KiesUtf8() {
  std::setlocale(LC_CTYPE, "");
  if (!IsUtf8()) std::setlocale(LC_CTYPE, "C.UTF-8");
}

// Why TERM names no terminal the game can draw on, or "" when it names one. Reads terminfo
// only; writes nothing to the terminal.
std::string TermBezwaar(const char* term) {
  const std::string naam = std::string("het terminaltype \"") + term + "\" (TERM)";
  int fout = 0;
  if (setupterm(term, STDOUT_FILENO, &fout) != OK) return naam + " is onbekend";
  const char* cup = tigetstr("cup");
  const bool plaatsbaar = cup != nullptr && cup != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  return plaatsbaar ? "" : naam + " kan de cursor niet plaatsen";
}

// What terminals send for the keys of a PC keyboard, in the xterm, VT220, rxvt and Linux-console
// dialects. A TERM that does not quite match the terminal (xterm-256color inside tmux) would
// otherwise turn Home or F1 into Esc and letters.
struct Reeks {
  const char* bytes;
  int toets;
};
constexpr Reeks kBekendeReeksen[] = {
    {"\x1b[A", KEY_UP},      {"\x1b[B", KEY_DOWN},    {"\x1b[C", KEY_RIGHT},
    {"\x1b[D", KEY_LEFT},    {"\x1bOA", KEY_UP},      {"\x1bOB", KEY_DOWN},
    {"\x1bOC", KEY_RIGHT},   {"\x1bOD", KEY_LEFT},    {"\x1b[H", KEY_HOME},
    {"\x1bOH", KEY_HOME},    {"\x1b[1~", KEY_HOME},   {"\x1b[7~", KEY_HOME},
    {"\x1b[F", KEY_END},     {"\x1bOF", KEY_END},     {"\x1b[4~", KEY_END},
    {"\x1b[8~", KEY_END},    {"\x1b[2~", KEY_IC},     {"\x1b[3~", KEY_DC},
    {"\x1b[5~", KEY_PPAGE},  {"\x1b[6~", KEY_NPAGE},  {"\x1bOP", KEY_F(1)},
    {"\x1bOQ", KEY_F(2)},    {"\x1bOR", KEY_F(3)},    {"\x1bOS", KEY_F(4)},
    {"\x1b[11~", KEY_F(1)},  {"\x1b[12~", KEY_F(2)},  {"\x1b[13~", KEY_F(3)},
    {"\x1b[14~", KEY_F(4)},  {"\x1b[[A", KEY_F(1)},   {"\x1b[[B", KEY_F(2)},
    {"\x1b[[C", KEY_F(3)},   {"\x1b[[D", KEY_F(4)},   {"\x1b[[E", KEY_F(5)},
    {"\x1b[15~", KEY_F(5)},  {"\x1b[17~", KEY_F(6)},  {"\x1b[18~", KEY_F(7)},
    {"\x1b[19~", KEY_F(8)},  {"\x1b[20~", KEY_F(9)},  {"\x1b[21~", KEY_F(10)},
    {"\x1b[23~", KEY_F(11)}, {"\x1b[24~", KEY_F(12)},
};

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
  std::string locale = std::setlocale(LC_CTYPE, nullptr);
  KiesUtf8();
  reden = TermBezwaar(term);
  ::screen* scherm = reden.empty() ? newterm(nullptr, stdout, stdin) : nullptr;
  if (scherm == nullptr) {
    if (reden.empty()) reden = std::string("het terminaltype \"") + term + "\" (TERM) is onbekend";
    std::setlocale(LC_CTYPE, locale.c_str());
    return nullptr;
  }
  std::unique_ptr<Terminal> terminal(new Terminal(scherm, oorspronkelijk, std::move(locale)));
  terminal->Instellen();
  return terminal;
}

Terminal::Terminal(::screen* scherm, const termios& oorspronkelijk, std::string locale)
    : scherm_(scherm), oorspronkelijk_(oorspronkelijk), locale_(std::move(locale)) {}

void Terminal::Instellen() {
  noecho();
  cbreak();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  set_escdelay(kEscWachtMs);
  for (const Reeks& reeks : kBekendeReeksen) {
    if (key_defined(reeks.bytes) == 0) define_key(reeks.bytes, reeks.toets);
  }
  KiesPalet();
  Indelen();
  TekenCursor();
}

Terminal::~Terminal() {
  if (uitgesteld_) Teken();
  // Each setting undone, then ncurses leaves the alternate screen and restores the tty modes it
  // found; the modes saved at the start go back last, whatever ncurses thought they were.
  curs_set(1);
  keypad(stdscr, FALSE);
  endwin();
  delscreen(scherm_);
  tcsetattr(STDIN_FILENO, TCSADRAIN, &oorspronkelijk_);
  std::setlocale(LC_CTYPE, locale_.c_str());
}

// -- Colours -------------------------------------------------------------------------------------

void Terminal::KiesPalet() {
  const char* geenKleur = std::getenv("NO_COLOR");
  if ((geenKleur != nullptr && *geenKleur != '\0') || !has_colors()) {
    soort_ = Weergave::Monochroom;
    return;
  }
  start_color();
  if (COLORS < 8 || COLOR_PAIRS < 64) {
    soort_ = Weergave::Monochroom;
    return;
  }
  palet_ = COLORS >= 16 && COLOR_PAIRS > 128 ? Palet::Zestien : Palet::Acht;
  // Pair numbers: light grey on black is the lowest. Where the pairs run short (8 colours,
  // 64 pairs) it is pair 0, which the terminal draws in its own default colours; those are
  // taken to be light grey on black.
  paarVerschuiving_ = COLOR_PAIRS > 8 * AantalVoorgronden() ? 1 : 0;
  if (paarVerschuiving_ == 0) assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  // Highest pairs first: ncurses then sizes its pair table once. Each time the table grows it
  // loses nodes of its pair lookup tree, memory never given back.
  for (int achter = 7; achter >= 0; --achter) {
    for (int voor = AantalVoorgronden() - 1; voor >= 0; --voor) {
      const short paar = Paar(voor, achter);
      if (paar == 0) continue;
      const short kleur = static_cast<short>(kCursesKleur[voor & 7] + (voor & 8));
      init_pair(paar, kleur, kCursesKleur[achter]);
    }
  }
  // The terminal around the 80x25 screen is black.
  bkgdset(COLOR_PAIR(Paar(7, 0)) | ' ');
}

int Terminal::AantalVoorgronden() const {
  return palet_ == Palet::Zestien ? 16 : 8;
}

short Terminal::Paar(int voorgrond, int achtergrond) const {
  return static_cast<short>(achtergrond * AantalVoorgronden() + (voorgrond ^ 7) +
                            paarVerschuiving_);
}

// -- Drawing -------------------------------------------------------------------------------------

void Terminal::Indelen() {
  rijBoven_ = std::max(0, (LINES - kRijen) / 2);
  kolomLinks_ = std::max(0, (COLS - kKolommen) / 2);
  allesTekenen_ = true;
}

void Terminal::Toon(const Beeld& beeld) {
  gewenst_ = beeld;
  uitgesteld_ = true;
  if (Nu() >= volgendBeeld_) Teken();
}

void Terminal::Teken() {
  if (allesTekenen_) erase();
  for (int rij = 1; rij <= kRijen; ++rij) {
    for (int kolom = 1; kolom <= kKolommen; ++kolom) {
      const Cel& cel = gewenst_.Op(rij, kolom);
      if (allesTekenen_ || cel != getoond_.Op(rij, kolom)) TekenCel(rij, kolom, cel);
    }
  }
  TekenCursor();
  refresh();
  getoond_ = gewenst_;
  allesTekenen_ = false;
  uitgesteld_ = false;
  tegoed_ = std::max(tegoed_, Nu()) + kBeeldAfstand;
  volgendBeeld_ = tegoed_ - (kBeeldenAchterElkaar - 1) * kBeeldAfstand;
}

void Terminal::TekenCel(int rij, int kolom, const Cel& cel) {
  const int y = rijBoven_ + rij - 1;
  const int x = kolomLinks_ + kolom - 1;
  if (y >= LINES || x >= COLS) return;  // a terminal smaller than 80x25 shows what fits
  const int voor = cel.voorgrond & 15;
  wchar_t glyph[2] = {static_cast<wchar_t>(Unicode(cel.teken)), L'\0'};
  attr_t attributen = (cel.voorgrond & 16) != 0 ? A_BLINK : A_NORMAL;
  short paar = 0;
  switch (palet_) {
    case Palet::Geen:
      // As a monochrome adapter shows its attributes: a light background is reverse video,
      // black on black shows nothing, bright is bold.
      if (cel.achtergrond != 0) {
        attributen |= A_REVERSE;
      } else if ((voor & 7) == 0) {
        glyph[0] = L' ';
      }
      if ((voor & 8) != 0) attributen |= A_BOLD;
      break;
    case Palet::Acht:
      paar = Paar(voor & 7, cel.achtergrond);
      if ((voor & 8) != 0) attributen |= A_BOLD;
      break;
    case Palet::Zestien:
      paar = Paar(voor, cel.achtergrond);
      break;
  }
  cchar_t teken{};
  setcchar(&teken, glyph, attributen, paar, nullptr);
  mvadd_wch(y, x, &teken);
}

void Terminal::TekenCursor() {
  const int y = rijBoven_ + gewenst_.cursorRij - 1;
  const int x = kolomLinks_ + gewenst_.cursorKolom - 1;
  const bool zichtbaar = gewenst_.cursorZichtbaar && y < LINES && x < COLS;
  if (zichtbaar) move(y, x);
  // A hidden cursor is left wherever the drawing ended: no bytes spent on moving it back.
  leaveok(stdscr, zichtbaar ? FALSE : TRUE);
  const int stand = zichtbaar ? 1 : 0;
  if (stand != cursor_) {
    curs_set(stand);
    cursor_ = stand;
  }
}

// -- Keyboard and time ---------------------------------------------------------------------------

std::vector<std::string> Terminal::WachtOpInvoer(Tijdstip tot) {
  for (;;) {
    const Tijdstip nu = Nu();
    if (uitgesteld_ && nu >= volgendBeeld_) Teken();
    const Tijdstip grens = uitgesteld_ ? std::min(tot, volgendBeeld_) : tot;
    if (Slapen(grens - nu)) {
      std::vector<std::string> toetsen = LeesToetsen();
      if (!toetsen.empty()) return toetsen;
    }
    const Tijdstip daarna = Nu();
    if (daarna >= tot && !(uitgesteld_ && daarna >= volgendBeeld_)) return {};
  }
}

bool Terminal::Slapen(Tijdstip duur) {
  const Tijdstip ns = std::max<Tijdstip>(0, duur);
  const timespec tijd{static_cast<time_t>(ns / kSeconde), static_cast<long>(ns % kSeconde)};
  if (invoerWeg_) {
    nanosleep(&tijd, nullptr);
    return false;
  }
  pollfd invoer{STDIN_FILENO, POLLIN, 0};
  const int klaar = ppoll(&invoer, 1, &tijd, nullptr);
  // A terminal that hung up reads as ready for ever; from then on only the clock wakes us.
  if (klaar > 0 && (invoer.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) invoerWeg_ = true;
  return klaar != 0;
}

std::vector<std::string> Terminal::LeesToetsen() {
  std::vector<std::string> toetsen;
  wint_t code = 0;
  for (int soort = wget_wch(stdscr, &code); soort != ERR; soort = wget_wch(stdscr, &code)) {
    if (soort == KEY_CODE_YES && code == KEY_RESIZE) {
      Indelen();
      Teken();
      continue;
    }
    toetsen.push_back(ToetsCode(soort == KEY_CODE_YES, static_cast<std::uint32_t>(code)));
  }
  return toetsen;
}

Tijdstip Terminal::Nu() {
  timespec tijd{};
  clock_gettime(CLOCK_MONOTONIC, &tijd);
  return static_cast<Tijdstip>(tijd.tv_sec) * kSeconde + tijd.tv_nsec;
}

double Terminal::SecondenSindsMiddernacht() {
  timespec tijd{};
  clock_gettime(CLOCK_REALTIME, &tijd);
  tm lokaal{};
  localtime_r(&tijd.tv_sec, &lokaal);
  return lokaal.tm_hour * 3600.0 + lokaal.tm_min * 60.0 + lokaal.tm_sec +
         static_cast<double>(tijd.tv_nsec) / 1e9;
}

// -- Sound ---------------------------------------------------------------------------------------

void Terminal::Speel(const Klank& klank) {
  if (geluidskaart_) geluidskaart_->Speel(klank);
}

}  // namespace console
