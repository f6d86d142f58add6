// A player at the headless machine: looks at the screen shown and answers what it asks, one key
// per moment of the clock and never at the very moment a question appears, as a person does (a
// key typed ahead is lost to a screen that empties the keyboard buffer before it reads).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "console/headless/headless.h"
#include "console/toetsen.h"

class Speler {
 public:
  // Keys for the name fields, typed while the cursor shows, field after field.
  std::deque<std::string> naamToetsen;
  // Keys for the closing wait; the first comes `afsluitenNa` seconds after the wait shows.
  std::deque<std::string> afsluitToetsen{" "};
  double afsluitenNa = 0;

  int meldingen = 0;                        // disk-error alerts answered
  int namen = 0;                            // name fields that were asked
  int afsluitingen = 0;                     // closing waits that were shown
  console::Beeld bijLaatsteToets{};         // the screen when the last key was typed
  std::vector<console::Beeld> bijElkeNaam;  // the screen when each name field was asked

  explicit Speler(console::Headless& apparaat) {
    apparaat.Reageer([this](const console::Beeld& scherm, console::Tijdstip nu) {
      std::vector<std::string> toetsen;
      const std::string toets = Kies(scherm, nu);
      if (!toets.empty()) {
        laatste_ = nu;
        bijLaatsteToets = scherm;
        toetsen.push_back(toets);
      }
      return toetsen;
    });
  }

 private:
  enum class Vraag { Niets, Naam, Afsluiten, Melding };

  static bool Toont(const console::Beeld& scherm, int rij, int kolom, const std::string& tekst) {
    return scherm.Tekst(rij, kolom, kolom + static_cast<int>(tekst.size()) - 1) == tekst;
  }

  static Vraag WatGevraagd(const console::Beeld& scherm) {
    if (Toont(scherm, 25, 30, "Druk op de spatiebalk")) return Vraag::Afsluiten;
    if (scherm.cursorZichtbaar) return Vraag::Naam;
    if (Toont(scherm, 22, 21, "HIGH-SCORES KUNNEN NIET BEHANDELD WORDEN")) return Vraag::Melding;
    return Vraag::Niets;
  }

  static std::string Volgende(std::deque<std::string>& toetsen) {
    if (toetsen.empty()) return "";
    std::string toets = toetsen.front();
    toetsen.pop_front();
    return toets;
  }

  std::string Kies(const console::Beeld& scherm, console::Tijdstip nu) {
    const Vraag vraag = WatGevraagd(scherm);
    if (vraag != vraag_) {
      vraag_ = vraag;
      sinds_ = nu;
      beantwoord_ = false;
      if (vraag == Vraag::Naam) {
        ++namen;
        bijElkeNaam.push_back(scherm);
      }
      if (vraag == Vraag::Afsluiten) ++afsluitingen;
      if (vraag == Vraag::Melding) ++meldingen;
    }
    if (nu <= sinds_ || nu <= laatste_) return "";
    switch (vraag) {
      case Vraag::Naam:
        return Volgende(naamToetsen);
      case Vraag::Afsluiten:
        if (nu < sinds_ + console::TicksNaarTijd(afsluitenNa * 18.2065)) return "";
        return Volgende(afsluitToetsen);
      case Vraag::Melding:
        if (beantwoord_) return "";
        beantwoord_ = true;
        return "m";
      case Vraag::Niets:
        return "";
    }
    return "";
  }

  Vraag vraag_ = Vraag::Niets;
  console::Tijdstip sinds_ = 0;     // when the question on the screen appeared
  console::Tijdstip laatste_ = -1;  // when the last key was typed
  bool beantwoord_ = false;         // the alert on the screen got its key
};

// The keys that type `tekst` (CP437 bytes), one character each.
inline std::vector<std::string> Typ(const std::string& tekst) {
  std::vector<std::string> toetsen;
  for (char teken : tekst) toetsen.emplace_back(1, teken);
  return toetsen;
}
