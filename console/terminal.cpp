#include "console/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>

#include "console/cp437.h"
#include "console/toets_decoder.h"
#include "console/vervanging.h"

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

// Whether the locale's character set has `teken`, so that the terminal can show it as itself.
bool InLocale(char32_t teken) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t stand{};
  return std::wcrtomb(bytes, static_cast<wchar_t>(teken), &stand) != static_cast<std::size_t>(-1);
}

// Whether terminfo has the string capability `naam`.
const char* Vermogen(const char* naam) {
  const char* waarde = tigetstr(naam);
  return waarde == reinterpret_cast<char*>(-1) ? nullptr : waarde;
}

// What tputs writes, collected for the crash handler (tputs takes a plain function).
std::string* verzameld = nullptr;
int Verzamel(int teken) {
  verzameld->push_back(static_cast<char>(teken));
  return teken;
}

// The notice while the window is too small: how large it is and how large it must be.
std::vector<std::string> Melding(int breedte, int hoogte) {
  return {
      "Het venster is te klein (" + std::to_string(breedte) + " x " + std::to_string(hoogte) + ").",
      "Maak het minstens " + std::to_string(kKolommen) + " x " + std::to_string(kRijen) +
          " tekens groot;",
      "het spel wacht zolang."};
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
  reden = TermBezwaar(term);
  if (!reden.empty()) return nullptr;
  auto signalen = std::make_unique<Signalen>();
  ::screen* scherm = newterm(nullptr, stdout, stdin);
  if (scherm == nullptr) {
    reden = std::string("het terminaltype \"") + term + "\" (TERM) is onbekend";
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
  KiesGlyphs();
  Indelen();
  TekenCursor();
  signalen_->BijCrash(STDOUT_FILENO, oorspronkelijk_, HerstelReeks());
}

Terminal::~Terminal() {
  if (uitgesteld_) Teken();
  Teruggeven();
  delscreen(scherm_);
  // Last: a crash until here still gives the terminal back.
  signalen_.reset();
}

void Terminal::Teruggeven() {
  // Each setting undone, then ncurses leaves the alternate screen and restores the tty modes it
  // found; the modes saved at the start go back last, whatever ncurses thought they were.
  curs_set(1);
  keypad(stdscr, FALSE);
  endwin();
  tcsetattr(STDIN_FILENO, TCSADRAIN, &oorspronkelijk_);
}

std::string Terminal::HerstelReeks() const {
  std::string reeks;
  verzameld = &reeks;
  for (const char* naam : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    if (const char* waarde = Vermogen(naam)) tputs(waarde, 1, Verzamel);
  }
  verzameld = nullptr;
  return reeks;
}

// -- Glyphs --------------------------------------------------------------------------------------

void Terminal::KiesGlyphs() {
  const bool utf8 = IsUtf8();
  const bool omkeerbaar = Vermogen("rev") != nullptr;
  for (int code = 0; code < 256; ++code) {
    const char32_t unicode = Unicode(static_cast<std::uint8_t>(code));
    Glyph& glyph = glyphs_[static_cast<std::size_t>(code)];
    if (utf8 || unicode < 0x7F || InLocale(unicode)) {
      glyph.teken = static_cast<wchar_t>(unicode);
      continue;
    }
    // Not in the locale's character set: sent as it is, it would come out as other characters.
    const Vervanging vervanging = VervangingVan(static_cast<std::uint8_t>(code));
    const chtype lijn = vervanging.acs == 0 ? 0 : NCURSES_ACS(vervanging.acs);
    if (vervanging.omgekeerd && omkeerbaar) {
      glyph.omgekeerd = true;
    } else if ((lijn & A_ALTCHARSET) != 0) {
      // The terminal has this one in its line-drawing set (acs_map holds a plain stand-in else).
      glyph.teken = static_cast<wchar_t>(lijn & A_CHARTEXT);
      glyph.lijn = true;
    } else {
      glyph.teken = static_cast<wchar_t>(vervanging.ascii);
    }
  }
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
  klein_ = LINES < kRijen || COLS < kKolommen;
  rijBoven_ = std::max(0, (LINES - kRijen) / 2);
  kolomLinks_ = std::max(0, (COLS - kKolommen) / 2);
  allesTekenen_ = true;
}

void Terminal::NieuweGrootte() {
  winsize grootte{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &grootte) == 0 && grootte.ws_row > 0 && grootte.ws_col > 0) {
    resizeterm(grootte.ws_row, grootte.ws_col);
  }
  Indelen();
  Teken();
}

void Terminal::Toon(const Beeld& beeld) {
  gewenst_ = beeld;
  uitgesteld_ = true;
  if (Nu() >= volgendBeeld_) Teken();
}

void Terminal::Teken() {
  if (klein_) {
    if (allesTekenen_) TekenMelding();
    allesTekenen_ = false;
    uitgesteld_ = false;
    return;
  }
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
  const int voor = cel.voorgrond & 15;
  const Glyph& soort = glyphs_[cel.teken];
  wchar_t glyph[2] = {soort.teken, L'\0'};
  attr_t attributen = (cel.voorgrond & 16) != 0 ? A_BLINK : A_NORMAL;
  if (soort.lijn) attributen |= A_ALTCHARSET;
  // A full block is its cell in the foreground colour: the colours swapped over a blank.
  if (soort.omgekeerd) attributen ^= A_REVERSE;
  short paar = 0;
  switch (palet_) {
    case Palet::Geen:
      // As a monochrome adapter shows its attributes: a light background is reverse video,
      // black on black shows nothing, bright is bold.
      if (cel.achtergrond != 0) {
        attributen ^= A_REVERSE;
      } else if ((voor & 7) == 0) {
        glyph[0] = L' ';
        attributen &= ~(A_REVERSE | A_ALTCHARSET);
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
  if (gewenst_.cursorZichtbaar) move(y, x);
  ZetCursor(gewenst_.cursorZichtbaar);
}

void Terminal::ZetCursor(bool zichtbaar) {
  // A hidden cursor is left wherever the drawing ended: no bytes spent on moving it back.
  leaveok(stdscr, zichtbaar ? FALSE : TRUE);
  const int stand = zichtbaar ? 1 : 0;
  if (stand != cursor_) {
    curs_set(stand);
    cursor_ = stand;
  }
}

void Terminal::TekenMelding() {
  erase();
  attrset(palet_ == Palet::Geen ? A_NORMAL : COLOR_PAIR(Paar(7, 0)));
  const std::vector<std::string> regels = Melding(COLS, LINES);
  const int boven = std::max(0, (LINES - static_cast<int>(regels.size())) / 2);
  for (std::size_t i = 0; i < regels.size(); ++i) {
    const int y = boven + static_cast<int>(i);
    const int lengte = static_cast<int>(regels[i].size());
    const int x = std::max(0, (COLS - lengte) / 2);
    if (y < LINES) mvaddnstr(y, x, regels[i].c_str(), COLS - x);
  }
  attrset(A_NORMAL);
  ZetCursor(false);
  refresh();
}

// -- Keyboard and time ---------------------------------------------------------------------------

std::vector<std::string> Terminal::WachtOpInvoer(Tijdstip tot) {
  // A signal that came meanwhile waits in its pipe and ends the sleep below at once: looking for
  // one first would cost every wake-up a read.
  if (klein_) Pauzeren();
  for (;;) {
    const Tijdstip nu = Nu();
    if (uitgesteld_ && nu >= volgendBeeld_) Teken();
    const Tijdstip grens = uitgesteld_ ? std::min(tot, volgendBeeld_) : tot;
    const Wekker wekker = Slapen(grens - nu);
    // A signal is acted on before anything else, the keys that came with it too.
    if (wekker == Wekker::Signaal) {
      Gebeurtenissen();
      continue;
    }
    if (wekker == Wekker::Invoer) {
      std::vector<std::string> toetsen = LeesToetsen();
      if (!toetsen.empty()) return toetsen;
    }
    const Tijdstip daarna = Nu();
    if (daarna >= tot && !(uitgesteld_ && daarna >= volgendBeeld_)) return {};
  }
}

Terminal::Wekker Terminal::Slapen(Tijdstip duur) {
  const Tijdstip ns = std::max<Tijdstip>(0, duur);
  const timespec tijd{static_cast<time_t>(ns / kSeconde), static_cast<long>(ns % kSeconde)};
  // A terminal that hung up reads as ready for ever; from then on only signals and the clock
  // wake us (poll leaves out a negative descriptor).
  pollfd wachten[2] = {{invoerWeg_ ? -1 : STDIN_FILENO, POLLIN, 0},
                       {signalen_->Wekker(), POLLIN, 0}};
  const int klaar = ppoll(wachten, 2, &tijd, nullptr);
  if (klaar < 0 || wachten[1].revents != 0) return Wekker::Signaal;
  if (klaar == 0) return Wekker::Tijd;
  if ((wachten[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) invoerWeg_ = true;
  return Wekker::Invoer;
}

std::vector<std::string> Terminal::LeesToetsen() {
  std::vector<std::string> toetsen;
  wint_t code = 0;
  for (int soort = wget_wch(stdscr, &code); soort != ERR; soort = wget_wch(stdscr, &code)) {
    // NieuweGrootte has followed the size already; resizeterm leaves this behind.
    if (soort == KEY_CODE_YES && code == KEY_RESIZE) continue;
    toetsen.push_back(ToetsCode(soort == KEY_CODE_YES, static_cast<std::uint32_t>(code)));
  }
  return toetsen;
}

// -- Signals, the small window and suspending ----------------------------------------------------

void Terminal::Gebeurtenissen() {
  VerwerkSignalen();
  if (klein_) Pauzeren();
}

void Terminal::VerwerkSignalen() {
  const Ontvangen ontvangen = signalen_->Ophalen();
  if (ontvangen.einde != 0) throw Beeindigd{ontvangen.einde};
  if (ontvangen.stoppen) {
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

void Terminal::Pauzeren() {
  const KlokStil stil(*this);
  Teken();
  while (klein_) {
    if (Slapen(kSeconde) == Wekker::Invoer) LeesToetsen();  // no key is taken meanwhile
    VerwerkSignalen();
  }
}

void Terminal::Opschorten() {
  const KlokStil stil(*this);
  Teruggeven();
  signalen_->Stoppen();
  // Back after fg: ncurses takes the terminal again with the next refresh, which draws every
  // cell anew; the size may have changed meanwhile.
  keypad(stdscr, TRUE);
  cursor_ = -1;
  clearok(curscr, TRUE);
  NieuweGrootte();
}

Terminal::KlokStil::KlokStil(Terminal& terminal) : terminal_(terminal) {
  if (terminal_.stil_++ == 0) terminal_.stilSinds_ = Klok();
}

Terminal::KlokStil::~KlokStil() {
  if (--terminal_.stil_ == 0) terminal_.verschoven_ += Klok() - terminal_.stilSinds_;
}

Tijdstip Terminal::Klok() {
  timespec tijd{};
  clock_gettime(CLOCK_MONOTONIC, &tijd);
  return static_cast<Tijdstip>(tijd.tv_sec) * kSeconde + tijd.tv_nsec;
}

Tijdstip Terminal::Nu() {
  return (stil_ > 0 ? stilSinds_ : Klok()) - verschoven_;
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
