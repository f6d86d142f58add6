// A pupil on the headless machine for whole runs of the program: it reads each screen, answers
// the questions by a plan (right, wrong, too late, in the last tick before the time is out, or
// Esc), types the names on the table one key at a time, and plays a given number of games
// before Esc on the title ends the program.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "console/headless/headless.h"

enum class Antwoord { Goed, Fout, TijdOm, LaatsteTik, Esc };

struct KlasSpeler {
  int spellen = 1;                 // games before Esc on the title
  std::string spelers = "1";       // the key at the player count
  std::vector<Antwoord> plan;      // per question, in the order asked; then wrong answers
  std::vector<std::string> namen;  // CP437, one per name asked; Enter after each
  // Called as question n (from 1) appears, for a change of the page's setting meanwhile.
  std::function<void(std::size_t)> bijVraag;

  void Koppel(console::Headless& apparaat);

 private:
  std::vector<std::string> Reageer(const console::Beeld& scherm, console::Tijdstip nu);
  std::vector<std::string> Vraag(console::Tijdstip nu);
  std::vector<std::string> Naam();

  std::string scherm_;            // what is shown: "titel", "vraag", "naam", ... or ""
  console::Tijdstip gezien_ = 0;  // when it first was
  bool beantwoord_ = false;
  int titels_ = 0;
  std::size_t vragen_ = 0;
  std::size_t namenGevraagd_ = 0;
  std::size_t getypt_ = 0;  // keys of the current name typed
  console::Tijdstip vorigeToets_ = 0;
};
