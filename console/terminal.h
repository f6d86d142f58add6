// The real machine: the game's screen and keyboard in a text terminal (ncursesw), the clock of
// the system. Opening it takes over the terminal; destroying it gives the terminal back exactly
// as it was found.
#pragma once

#include <termios.h>

#include <memory>
#include <string>
#include <vector>

#include "console/apparaat.h"
#include "console/geluidskaart.h"
#include "console/scherm.h"

struct screen;  // ncurses' SCREEN, kept out of this header with all of curses' macros

namespace console {

class Terminal final : public Apparaat {
 public:
  // Takes over the terminal on stdin/stdout: alternate screen, no echo, keys one at a time, a
  // short Esc delay, cursor hidden. Without a usable terminal it returns nullptr, leaves
  // everything as it was and puts one Dutch line saying why in `reden`.
  static std::unique_ptr<Terminal> Openen(std::string& reden);
  // Leaves the alternate screen, shows the cursor and restores echo and line mode.
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // CLOCK_MONOTONIC in nanoseconds.
  Tijdstip Nu() override;
  // Sleeps in poll() until a key or `tot`, then gives every key that is waiting.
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

  Terminal(::screen* scherm, const termios& oorspronkelijk, std::string locale);
  void Instellen();
  void KiesPalet();
  int AantalVoorgronden() const;
  // The curses colour pair of PC colour `voorgrond` (0-15, or 0-7 where bright is bold) on
  // `achtergrond`.
  short Paar(int voorgrond, int achtergrond) const;
  // Works out where the 80x25 screen stands in the terminal and redraws everything.
  void Indelen();
  void Teken();
  void TekenCel(int rij, int kolom, const Cel& cel);
  void TekenCursor();
  // Sleeps until stdin has input, a signal comes or `duur` ns have passed; false on time-out.
  bool Slapen(Tijdstip duur);
  std::vector<std::string> LeesToetsen();

  ::screen* scherm_;        // the ncurses screen on stdin/stdout
  termios oorspronkelijk_;  // the terminal's modes as found, put back on every way out
  std::string locale_;      // LC_CTYPE as found
  Weergave soort_ = Weergave::Kleur;
  Palet palet_ = Palet::Geen;
  int paarVerschuiving_ = 0;   // 1 when every colour pair, light grey on black too, is our own
  int rijBoven_ = 0;           // terminal row of screen row 1
  int kolomLinks_ = 0;         // terminal column of screen column 1
  Beeld gewenst_{};            // the screen the game last asked for
  Beeld getoond_{};            // the screen as the terminal shows it
  bool allesTekenen_ = true;   // the terminal's contents are unknown: draw every cell
  bool uitgesteld_ = false;    // gewenst_ waits for its frame
  Tijdstip tegoed_ = 0;        // when the frames drawn so far would end at 60 a second
  Tijdstip volgendBeeld_ = 0;  // the earliest moment of the next frame
  int cursor_ = -1;            // the cursor visibility last set (-1: not set yet)
  bool invoerWeg_ = false;     // stdin hung up: nothing more will come from it
  std::unique_ptr<Geluidskaart> geluidskaart_;
};

}  // namespace console
