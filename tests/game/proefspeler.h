// A scripted player for whole games on the headless machine: it looks at the screen, answers
// each question right or wrong (or lets the time run out, or presses Esc) from a list of moves,
// goes on from every announcement with the space bar, and keeps a trace of what it saw.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "console/headless/headless.h"

// Clock ticks from moment `van` to moment `tot`, to the nearest whole tick.
inline long TicksTussen(console::Tijdstip van, console::Tijdstip tot) {
  return std::lround(static_cast<double>(tot - van) * 18.2065 / 1e9);
}

// A tone as queued: its frequency and length in clock ticks.
struct Toon {
  double frequentie;
  long ticks;
  bool operator==(const Toon&) const = default;
};
std::vector<Toon> Tonen(const console::Headless& apparaat);

// The places loaded and the province names filled, as at start-up, and a new game for
// `aantalSpelers` players.
void SpelKlaarzetten(int aantalSpelers);

enum class Zet { Goed, Fout, TijdOm, Esc };

struct ProefSpeler {
  // What the player saw of one question.
  struct Vraag {
    int speler;  // whose turn it was
    int niveau;  // his level
    int plaats;  // the place asked, found by the name shown in the box
    Zet zet;
    std::string fouten;  // "Fouten:" and the number beside it on the play screen
    float tijd;          // `Tijd` when the answer was typed (10 when none was)
  };

  // -- The script ---------------------------------------------------------------------------------
  std::vector<Zet> zetten;                    // one per question, in the order they are asked
  double bedenktijd = 1.0;                    // seconds from the question to the answer key
  bool kleineLetters = false;                 // answers typed as a-l instead of A-L
  std::set<int> escBijAankondiging;           // Esc on these announcements (counted from 1)
  std::optional<std::string> escBijMelding;   // Esc once the message row shows this text
  std::optional<double> escNaAntwoord;        // Esc this many seconds after the first answer
  std::function<void(std::size_t)> bijVraag;  // called as question n (from 1) appears
  // Keys for the screens around a game, one each time the title, the instructions question or
  // the player count appears, in that order of appearance.
  std::vector<std::string> menu;

  // -- The trace ----------------------------------------------------------------------------------
  std::vector<Vraag> vragen;
  std::vector<std::string> aankondigingen;     // rows 14 and 16 of each announcement
  std::vector<std::string> afgelopen;          // row 14 of each game-over screen
  std::vector<std::string> meldingen;          // every text the message row showed, in order
  std::vector<std::string> menuSchermen;       // "titel", "instructies" or "aantal", as they came
  std::optional<console::Tijdstip> escGetypt;  // when Esc was typed

  // Plays on `apparaat` from now on; call after `PlaatsenLaden`, which names the places.
  void Koppel(console::Headless& apparaat);

 private:
  enum class Stand { Anders, Aankondiging, Vraag, Afgelopen, Menu };
  std::vector<std::string> Reageer(const console::Beeld& scherm, console::Tijdstip nu);
  void Kijk(const console::Beeld& scherm);

  console::Headless* apparaat_ = nullptr;
  Stand stand_ = Stand::Anders;
  std::string menuScherm_;        // which of the screens around a game, for Stand::Menu
  console::Tijdstip gezien_ = 0;  // when the current screen was first seen
  bool beantwoord_ = false;       // the current screen has had its key
  std::string melding_;
};
