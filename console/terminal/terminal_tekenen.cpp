// Drawing the game's screen: each CP437 code as a glyph the terminal and locale can show, the
// PC's colours as the terminal's, and per frame only the cells that changed.
#include <curses.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <optional>

#include "console/cp437.h"
#include "console/terminal/terminal.h"
#include "console/terminal/vervanging.h"

namespace console {
namespace {

// A few frames in a row pass at once, so that the blank screen of the start-up does not hold
// back the title behind it.
constexpr int kBeeldenAchterElkaar = 3;

// PC colours 0-7 to the curses colours of the same names (PC 1 is blue, curses 1 is red).
constexpr short kCursesKleur[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Whether the locale's character set has `teken`, so that the terminal can show it as itself.
bool InLocale(char32_t teken) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t stand{};
  return std::wcrtomb(bytes, static_cast<wchar_t>(teken), &stand) != static_cast<std::size_t>(-1);
}

}  // namespace

// -- Glyphs --------------------------------------------------------------------------------------

void Terminal::KiesGlyphs() {
  const bool omkeerbaar = Vermogen("rev") != nullptr;
  for (int code = 0; code < 256; ++code) {
    const char32_t unicode = Unicode(static_cast<std::uint8_t>(code));
    Glyph& glyph = glyphs_[static_cast<std::size_t>(code)];
    if (utf8_ || unicode < 0x7F || InLocale(unicode)) {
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

void Terminal::Toon(const Beeld& beeld) {
  gewenst_ = beeld;
  uitgesteld_ = true;
  if (Nu() >= volgendBeeld_) Teken();
}

void Terminal::Teken() {
  uitgesteld_ = false;
  // A dead terminal is drawn on no more: the wait that follows ends the game.
  if (opgehangen_) return;
  if (klein_) {
    if (allesTekenen_) TekenMelding();
    allesTekenen_ = false;
    return;
  }
  // Nothing to send: no frame spent, no curses call.
  if (!allesTekenen_ && gewenst_ == getoond_) return;
  // Drawing every cell anew is the terminal's doing (a new size, a resume), not the game's: the
  // game's clock, and so its answer time, stands still meanwhile.
  std::optional<KlokStil> stil;
  if (allesTekenen_) {
    stil.emplace(*this);
    erase();
  }
  for (int rij = 1; rij <= kRijen; ++rij) {
    for (int kolom = 1; kolom <= kKolommen; ++kolom) {
      const Cel& cel = gewenst_.Op(rij, kolom);
      if (allesTekenen_ || cel != getoond_.Op(rij, kolom)) TekenCel(rij, kolom, cel);
    }
  }
  TekenCursor();
  Verversen();
  getoond_ = gewenst_;
  allesTekenen_ = false;
  tegoed_ = std::max(tegoed_, Nu()) + kBeeldAfstand;
  volgendBeeld_ = tegoed_ - (kBeeldenAchterElkaar - 1) * kBeeldAfstand;
}

void Terminal::Verversen() {
  // curses writes to the terminal itself and keeps no error of it; EIO is left in errno.
  const Signalen::Schrijven schrijven;
  errno = 0;
  refresh();
  if (errno == EIO || errno == EPIPE) opgehangen_ = true;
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
    const Signalen::Schrijven schrijven;
    curs_set(stand);
    cursor_ = stand;
  }
}

}  // namespace console
