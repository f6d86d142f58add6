// The real machine: the game's screen and keyboard in a text terminal (ncursesw), the clock of
// the system. Opening it takes over the terminal and its signals; destroying it gives the
// terminal back exactly as it was found. While the window is smaller than 80x25, and while the
// game is suspended (Ctrl+Z), its clock stands still.
//
// One class, a file for each of its jobs: terminal.cpp takes the terminal and gives it back (and
// so suspends), terminal_tekenen.cpp draws cells and colours, terminal_toetsen.cpp waits for and
// reads the keys (decoded by toets_decoder.h), terminal_venster.cpp follows the window's
// size, terminal_klok.cpp keeps the clock.
#pragma once

#include <termios.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/apparaat.h"
#include "console/geluidskaart.h"
#include "console/scherm.h"
#include "console/terminal/signalen.h"
#include "console/terminal/toets_decoder.h"

struct screen;  // ncurses' SCREEN, kept out of this header with all of curses' macros

namespace console {

class Terminal final : public Apparaat {
 public:
  // Takes over the terminal on stdin/stdout: alternate screen, no echo, keys one at a time as
  // raw bytes, no output flow control (Ctrl+S is a key), the keypad in application mode, xterm's
  // Alt as ESC, cursor hidden, our signal handlers. Glyphs go out as
  // Unicode in a UTF-8 locale (LC_CTYPE as the program set it), else as the locale's own
  // characters, line-drawing characters and ASCII stand-ins. Without a usable terminal it returns
  // nullptr, leaves everything as it was and puts one Dutch line saying why in `reden`. Started in
  // the background, it waits (stopped) until the shell brings it forward; a signal that ends the
  // program meanwhile throws Beeindigd.
  static std::unique_ptr<Terminal> Openen(std::string& reden);
  // Leaves the alternate screen, shows the cursor, restores echo, line mode, flow control, xterm's
  // Alt mode and the signals; a terminal that hung up is left as it is.
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // CLOCK_MONOTONIC in nanoseconds, less the time the game stood still.
  Tijdstip Nu() override;
  // Sleeps in poll() until a key, a signal or `tot` (with kNooit: no time limit), then gives every
  // key that is waiting; with no key yet and the moment come, gives none. Wakes meanwhile only
  // to draw a frame that is due and to let a lone Esc count. A terminal that hung up ends the
  // game as SIGHUP does (throws Beeindigd), whatever SIGHUP's disposition. Acts on the signals that
  // came: throws Beeindigd for one that ends the program; suspends for Ctrl+Z; follows a new window
  // size, and pauses (shows how large the window must be, takes no key, lets no time pass) for as
  // long as the window is smaller than 80x25.
  std::vector<std::string> WachtOpInvoer(Tijdstip tot) override;
  // Draws the cells that changed since the last frame. Frames come at most 60 times a second
  // (a few in a row at once); one asked for sooner is drawn when its moment comes, while the
  // game waits for input.
  void Toon(const Beeld& beeld) override;
  // Hands the tone to the sound card, if there is one.
  void Speel(const Klank& klank) override;
  double SecondenSindsMiddernacht() override;
  // Monochrome when the terminal cannot show the 8 x 8 colour pairs or NO_COLOR is set.
  Weergave Soort() override { return soort_; }

  // Where the tones go from now on; without a card the game is silent.
  void ZetGeluidskaart(std::unique_ptr<Geluidskaart> kaart) { geluidskaart_ = std::move(kaart); }

 private:
  // How the PC's colours reach this terminal.
  enum class Palet {
    Geen,     // monochrome: attributes only
    Acht,     // 8 colours, bright as bold
    Zestien,  // 16 colours, bright as colours 8-15
  };

  // How one CP437 code is drawn here.
  struct Glyph {
    wchar_t teken = L' ';
    bool lijn = false;       // `teken` is a character of the line-drawing set
    bool omgekeerd = false;  // a full block: a blank in reverse video
  };
  // Holds the clock still while it lives; nests.
  class KlokStil {
   public:
    explicit KlokStil(Terminal& terminal);
    ~KlokStil();
    KlokStil(const KlokStil&) = delete;
    KlokStil& operator=(const KlokStil&) = delete;

   private:
    Terminal& terminal_;
  };

  // At most 60 frames a second on average: a long burst of changes costs one frame per 1/60 s,
  // not one write each.
  static constexpr Tijdstip kBeeldAfstand = kSeconde / 60;

  Terminal(::screen* scherm, const termios& oorspronkelijk, std::unique_ptr<Signalen> signalen);
  void Instellen();
  // Writes `reeks` to the terminal at once; EIO or EPIPE means it hung up.
  void Stuur(std::string_view reeks);
  // Switches the terminal's output flow control (IXON) off.
  void ZonderUitvoerStop();
  // The value of terminfo's string capability `naam`, or nullptr when the terminal lacks it.
  static const char* Vermogen(const char* naam);
  // The glyph of every CP437 code as this terminal and locale can show it.
  void KiesGlyphs();
  void KiesPalet();
  int AantalVoorgronden() const;
  // The curses colour pair of PC colour `voorgrond` (0-15, or 0-7 where bright is bold) on
  // `achtergrond`.
  short Paar(int voorgrond, int achtergrond) const;
  // Works out where the 80x25 screen stands in the terminal, or that it does not fit, and has
  // everything drawn afresh.
  void Indelen();
  // Reads the terminal's size anew, follows it and redraws at once.
  void NieuweGrootte();
  // Draws the wanted screen, or the notice while the window is too small; nothing when the
  // terminal shows it already.
  void Teken();
  void TekenCel(int rij, int kolom, const Cel& cel);
  void TekenCursor();
  void ZetCursor(bool zichtbaar);
  // The short Dutch notice that says how large the window must be, centred in it.
  void TekenMelding();

  // Acts on the signals that came (see WachtOpInvoer).
  void VerwerkSignalen();
  // Until the window is large enough again: the clock stands still and keys are thrown away.
  void Pauzeren();
  // Ctrl+Z: gives the terminal back, stops, and on `fg` takes it again and redraws exactly; the
  // clock stands still meanwhile. Continued in the background (`bg`), it stops again until fg.
  void Opschorten();
  // Cursor shown, keypad off, ncurses' tty modes and the alternate screen left, our modes back.
  void Teruggeven();

  enum class Wekker { Tijd, Invoer, Signaal };
  // Sleeps until stdin has input, a signal comes or the moment `grens` (kNooit: no limit); `nu`
  // is the time now.
  Wekker Slapen(Tijdstip grens, Tijdstip nu);
  // Throws Beeindigd with SIGHUP once the terminal hung up (read gave EOF or EIO, poll gave
  // POLLHUP or POLLERR, a write gave EIO).
  void StopBijOphangen() const;
  // Sends what curses holds for the terminal; a write that fails with EIO or EPIPE means it hung
  // up.
  void Verversen();
  // Reads what stdin holds, which arrived at `nu`, and gives the keys it completes.
  std::vector<std::string> LeesToetsen(Tijdstip nu);
  // The characters of the locale's one-byte character set, for the decoder.
  static ToetsDecoder::Tekenset EigenTekenset();
  // The system's monotonic clock.
  static Tijdstip Klok();

  ::screen* scherm_;           // the ncurses screen on stdin/stdout
  termios oorspronkelijk_;     // the terminal's modes as found, put back on every way out
  bool teruggegeven_ = false;  // the terminal is the shell's while the game is suspended
  std::unique_ptr<Signalen> signalen_;
  bool utf8_ = true;  // the locale's character set, of the keys and of the glyphs
  ToetsDecoder decoder_;
  std::array<Glyph, 256> glyphs_{};
  Weergave soort_ = Weergave::Kleur;
  Palet palet_ = Palet::Geen;
  int paarVerschuiving_ = 0;   // 1 when every colour pair, light grey on black too, is our own
  int rijBoven_ = 0;           // terminal row of screen row 1
  int kolomLinks_ = 0;         // terminal column of screen column 1
  bool klein_ = false;         // the window is smaller than 80x25: the game pauses
  Beeld gewenst_{};            // the screen the game last asked for
  Beeld getoond_{};            // the screen as the terminal shows it
  bool allesTekenen_ = true;   // the terminal's contents are unknown: draw every cell
  bool uitgesteld_ = false;    // gewenst_ waits for its frame
  Tijdstip tegoed_ = 0;        // when the frames drawn so far would end at 60 a second
  Tijdstip volgendBeeld_ = 0;  // the earliest moment of the next frame
  int cursor_ = -1;            // the cursor visibility last set (-1: not set yet)
  bool opgehangen_ = false;    // the terminal hung up: nothing comes from it or reaches it
  int stil_ = 0;               // how many KlokStil hold the clock
  Tijdstip stilSinds_ = 0;     // the system clock when it stopped
  Tijdstip verschoven_ = 0;    // all the time the clock stood still before
  std::unique_ptr<Geluidskaart> geluidskaart_;
};

}  // namespace console
