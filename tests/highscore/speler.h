// A player at the headless machine: looks at the screen shown and types at most one key per
// moment of the clock, as a person does (a key typed ahead is lost to a screen that empties the
// keyboard buffer before it reads).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/headless.h"
#include "console/toetsen.h"

class Speler {
 public:
  // Keys for the name field, typed while the cursor shows, prompt after prompt.
  std::deque<std::string> naamToetsen;
  // Keys for the closing wait; the first comes `afsluitenNa` seconds after the wait shows.
  std::deque<std::string> afsluitToetsen{" "};
  double afsluitenNa = 0;

  int meldingen = 0;                        // disk-error alerts answered
  int namen = 0;                            // name fields that were asked
  int afsluitingen = 0;                     // closing waits that were shown
  console::Beeld bijLaatsteToets{};         // the screen as it was when the last key was typed
  std::vector<console::Beeld> bijElkeNaam;  // the screen when each name field was first asked

  explicit Speler(console::Headless& apparaat) {
    apparaat.Reageer([this](const console::Beeld& scherm, console::Tijdstip nu) {
      std::vector<std::string> toetsen;
      if (nu > laatste_) {
        const std::string toets = Kies(scherm, nu);
        if (!toets.empty()) {
          laatste_ = nu;
          bijLaatsteToets = scherm;
          toetsen.push_back(toets);
        }
      }
      return toetsen;
    });
  }

 private:
  static bool Toont(const console::Beeld& scherm, int rij, int kolom, const std::string& tekst) {
    return scherm.Tekst(rij, kolom, kolom + static_cast<int>(tekst.size()) - 1) == tekst;
  }

  std::string Kies(const console::Beeld& scherm, console::Tijdstip nu) {
    if (Toont(scherm, 25, 30, "Druk op de spatiebalk")) {
      if (!inAfsluiten_) {
        inAfsluiten_ = true;
        ++afsluitingen;
        afsluitenVanaf_ = nu + console::TicksNaarTijd(afsluitenNa * console::kTicksPerSeconde);
      }
      if (nu < afsluitenVanaf_ || afsluitToetsen.empty()) return "";
      std::string toets = afsluitToetsen.front();
      afsluitToetsen.pop_front();
      return toets;
    }
    inAfsluiten_ = false;
    if (scherm.cursorZichtbaar) {
      if (!inNaam_) {
        inNaam_ = true;
        ++namen;
        bijElkeNaam.push_back(scherm);
      }
      if (naamToetsen.empty()) return "";
      std::string toets = naamToetsen.front();
      naamToetsen.pop_front();
      if (toets == console::kEnter || toets == console::kEsc) inNaam_ = false;
      return toets;
    }
    if (Toont(scherm, 22, 21, "HIGH-SCORES KUNNEN NIET BEHANDELD WORDEN") && !inMelding_) {
      inMelding_ = true;
      ++meldingen;
      return "m";
    }
    return "";
  }

  console::Tijdstip laatste_ = -1;
  console::Tijdstip afsluitenVanaf_ = 0;
  bool inAfsluiten_ = false;
  bool inNaam_ = false;
  bool inMelding_ = false;
};

// The keys that type `tekst` (CP437 bytes), one character each.
inline std::vector<std::string> Typ(const std::string& tekst) {
  std::vector<std::string> toetsen;
  for (char teken : tekst) toetsen.emplace_back(1, teken);
  return toetsen;
}
