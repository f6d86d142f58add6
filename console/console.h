// The PC as the game sees it: screen, keyboard buffer, clock, periodic timer event, tone queue,
// music and random numbers. Plain C++ over a device (the terminal, the page or the headless test
// machine); every operation that can let time pass is an event point: it first runs the timer
// events that are due and shows the screen if it changed, so a timer handler only ever runs
// between two steps of the game.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "console/apparaat.h"
#include "console/muziek.h"
#include "console/scherm.h"

namespace console {

class Console {
 public:
  // Attaches the machine to a device and starts it afresh: blank screen, empty keyboard buffer,
  // silent queue, timer off.
  void Koppel(Apparaat& apparaat);

  // -- Screen (rows 1-25, columns 1-80) --------------------------------------------------------
  // 80x25 text, light grey on black, cleared.
  void TekstModus();
  void Kleur(int voorgrond, int achtergrond) { Schrijf().Kleur(voorgrond, achtergrond); }
  void SchermWissen() { Schrijf().Wissen(); }
  void CursorNaar(int rij, int kolom, CursorStand stand) {
    Schrijf().CursorNaar(rij, kolom, stand);
  }
  void Print(std::string_view cp437) { Schrijf().Print(cp437); }
  void PrintOp(int rij, int kolom, std::string_view cp437) { Schrijf().PrintOp(rij, kolom, cp437); }
  void PrintGetal(long getal) { Schrijf().PrintGetal(getal); }
  void PrintOpgemaakt(std::string_view formaat, long getal) {
    Schrijf().PrintOpgemaakt(formaat, getal);
  }
  void NieuweRegel() { Schrijf().NieuweRegel(); }
  int CursorRij() const { return scherm_.CursorRij(); }
  int CursorKolom() const { return scherm_.CursorKolom(); }
  std::uint8_t SchermTeken(int rij, int kolom) const { return scherm_.Teken(rij, kolom); }
  // How often output went outside the 80x25 screen since the last TekstModus (see Scherm::Buiten).
  long BuitenHetScherm() const { return scherm_.Buiten(); }
  const Beeld& beeld() const { return scherm_.beeld(); }
  Weergave WeergaveSoort() { return apparaat_->Soort(); }
  // A byte of the PC's text memory: the text memory of this display answers at segment B000h
  // (monochrome) or B800h (colour), offset 0 being the character of (1, 1); elsewhere nothing
  // answers and the byte reads as FFh.
  std::uint8_t LeesGeheugen(std::uint16_t segment, std::uint16_t offset);

  // -- Keyboard ---------------------------------------------------------------------------------
  // Never waits for a key: "" when none is waiting, one character (Enter 13, Esc 27), or "\0"
  // and the scan code of an extended key. The buffer holds 15 keys, as the PC's did; a key that
  // finds it full is lost. The third poll in a row that finds nothing, with no time passed
  // between them, yields the processor until input arrives or the next tick: key loops cost
  // nothing, while the one or two checks between the steps of a game take no time at all. From
  // the fourth empty poll in a row with nothing but key reads between them (no drawing, random
  // number, tone, wait or clock read), the loop only waits for a key: it sleeps until one comes
  // or the timer's next event, without waking each tick.
  std::string LeesToets();
  // True while a key waits; the key stays in the buffer. Yields like LeesToets.
  bool ToetsWacht();
  // Reads keys until none is waiting.
  void BufferLegen();

  // -- Time -------------------------------------------------------------------------------------
  // Waits the nearest whole number of clock ticks; timer events still come, keys are kept.
  void Wacht(double seconden);
  // Like Wacht, but over as soon as an Esc waits in the keyboard buffer (it stays there), so that
  // a screen which only looks at its keys between pauses still answers Esc at once.
  void WachtTenzijEsc(double seconden);
  // Local time of day in seconds since midnight.
  double KlokSeconden() {
    bezig_ = true;
    return apparaat_->SecondenSindsMiddernacht();
  }
  // Arms the periodic timer event: the period is taken to whole ticks (0.1 s is 2) and counted
  // afresh from now; the handler runs at event points only.
  void TimerZetten(double periodeSeconden, std::function<void()> handler);
  void TimerAan();
  // Stops the event; one that is due and not yet handled is dropped.
  void TimerUit();
  // Clock ticks since the machine was attached.
  std::int64_t Ticks();

  // -- Sound ------------------------------------------------------------------------------------
  // Queues a tone of `frequentie` Hz (below 37: silence) for `ticks` clock ticks and returns;
  // waits only while the 32-entry queue is full.
  void Geluid(int frequentie, double ticks);
  // Plays a music string through the same queue; without MB it returns when the tune has ended.
  void Muziek(std::string_view tekst);

  // -- Random numbers ---------------------------------------------------------------------------
  // Uniform in [0, 1), in single-precision steps.
  double Willekeurig();
  void Zaai(double zaad);

 private:
  static constexpr std::size_t kWachtrijPlaatsen = 32;
  static constexpr std::size_t kBufferPlaatsen = 15;
  // Empty polls in a row with nothing else between, by which a loop shows that it only waits for
  // a key: the fourth poll. Every screen reads up to three times in a row before its loop begins
  // (emptying the buffer, the first read, the loop's own) and may go on drawing after them.
  static constexpr int kStilleLus = 3;

  // The screen, for an operation that draws: the program is doing more than waiting for a key.
  Scherm& Schrijf() {
    bezig_ = true;
    return scherm_;
  }

  void Gebeurtenispunt();
  void HaalInvoer(Tijdstip tot);
  void WachtTot(Tijdstip moment, bool totEsc = false);
  bool Poll();
  void RuimWachtrijOp(Tijdstip nu);
  void ZetInWachtrij(double frequentie, Tijdstip duur, Tijdstip klinkt);

  Apparaat* apparaat_ = nullptr;
  Scherm scherm_;
  Tijdstip start_ = 0;               // when the machine was attached
  std::deque<std::string> toetsen_;  // the keyboard buffer
  int legePolls_ = 0;                // polls in a row that found nothing, no time passed between
  bool bezig_ = false;               // more than a key read since the last one (see LeesToets)
  int stillePolls_ = 0;              // empty polls in a row with nothing else between, less one

  std::function<void()> timerHandler_;
  Tijdstip timerPeriode_ = 0;       // 0: not armed
  Tijdstip timerGewapend_ = 0;      // the moment the count started
  std::int64_t timerVolgende_ = 1;  // number of the next event since arming
  bool timerAan_ = false;
  bool inHandler_ = false;

  std::deque<Tijdstip> wachtrij_;  // ends of the queued tones, oldest first
  Tijdstip wachtrijEinde_ = 0;     // when the last queued tone ends
  MuziekStand muziek_;

  std::mt19937 willekeurig_;
};

}  // namespace console
