/*
 * Plays the game from its screen: a callback on the headless device compares fixed text positions
 * with known texts to tell which screen is up, records each new one and returns the keys to type.
 * A second callback collects the messages of the play screen. A screen is recorded once, when it
 * appears, and gets its answer once, after a thinking time; both depend on the state kept between
 * calls. The place, the move and the time left end up in the list of questions, which the tests
 * read afterwards.
 */
#include "proefspeler.h"

#include <map>

#include "console/cp437.h"
#include "console/toetsen.h"
#include "content/provincies.h"
#include "game/spelverloop.h"
#include "scherm_tekst.h"
#include "screen/laadscherm.h"
#include "state/spel_toestand.h"

namespace {

using console::Beeld;
using console::Tijdstip;

Tijdstip Seconden(double s) {
  return static_cast<Tijdstip>(s * 1e9);
}

// The place number of every name, for reading the question off the screen.
int PlaatsVan(const std::string& naam) {
  static std::map<std::string, int> nummers;
  // Filled on the first call and kept for later games, so the place names must be loaded before
  // it.
  if (nummers.empty()) {
    for (int p = 1; p <= kAantalPlaatsen; ++p) nummers[Spel.PlaatsNaam[p]] = p;
  }
  const auto gevonden = nummers.find(naam);
  return gevonden == nummers.end() ? 0 : gevonden->second;
}

}  // namespace

void SpelKlaarzetten(int aantalSpelers) {
  PlaatsenLaden();
  for (int p = 1; p <= kAantalProvincies; ++p) Spel.ProvincieNaam[p] = kProvincieNamen[p];
  Spel.AantalSpelers = static_cast<std::int16_t>(aantalSpelers);
  // Comes last: the chances it hands out depend on the number of players set above.
  NieuwSpel();
}

std::vector<Toon> Tonen(const console::Headless& apparaat) {
  std::vector<Toon> tonen;
  for (const auto& k : apparaat.Klanken()) tonen.push_back({k.frequentie, TicksTussen(0, k.duur)});
  return tonen;
}

void ProefSpeler::Koppel(console::Headless& apparaat) {
  // Both callbacks keep a pointer to this player, so it must stay alive and in place while the
  // device can call them.
  apparaat_ = &apparaat;
  apparaat.Reageer([this](const Beeld& scherm, Tijdstip nu) { return Reageer(scherm, nu); });
  apparaat.BijElkBeeld([this](const Beeld& scherm) { Kijk(scherm); });
}

void ProefSpeler::Kijk(const Beeld& scherm) {
  // The message row belongs to the play screen; elsewhere row 18 holds other things.
  const bool speelScherm = Tekst(scherm, 22, 68, 74) == "Fouten:";
  const std::string melding = speelScherm ? Kaal(Tekst(scherm, 18, 1, 39)) : "";
  if (!melding.empty() && melding != melding_) meldingen.push_back(melding);
  // A blank row is remembered too, so the same message counts again after it has been cleared.
  melding_ = melding;
}

std::vector<std::string> ProefSpeler::Reageer(const Beeld& scherm, Tijdstip nu) {
  Stand nieuw = Stand::Anders;
  std::string menuScherm;
  if (Tekst(scherm, 21, 1, 80).find("ZOR Software") != std::string::npos) {
    menuScherm = "titel";
  } else if (Tekst(scherm, 16, 29, 53) == "Wilt U instrukties? (J/N)") {
    menuScherm = "instructies";
  } else if (Tekst(scherm, 24, 30, 52) == "Kies het aantal spelers") {
    menuScherm = "aantal";
  }
  if (!menuScherm.empty()) {
    nieuw = Stand::Menu;
  } else if (Tekst(scherm, 24, 30, 50) == "Druk op de spatiebalk" &&
             Tekst(scherm, 14, 36, 41) == "SPELER") {
    nieuw = Stand::Aankondiging;
  } else if (Tekst(scherm, 16, 30, 49) == "UW SPEL IS AFGELOPEN") {
    nieuw = Stand::Afgelopen;
  } else if (Tekst(scherm, 14, 9, 26) == "Kies de provincie:" && scherm.cursorZichtbaar) {
    nieuw = Stand::Vraag;
  }
  // Menus that follow each other share one state, so their names are compared as well.
  if (nieuw != stand_ || menuScherm != menuScherm_) {
    stand_ = nieuw;
    menuScherm_ = menuScherm;
    gezien_ = nu;
    beantwoord_ = false;
    switch (nieuw) {
      case Stand::Aankondiging:
        aankondigingen.push_back(Tekst(scherm, 14, 36, 44) + " " + Tekst(scherm, 16, 36, 44));
        break;
      case Stand::Afgelopen:
        afgelopen.push_back(Tekst(scherm, 14, 30, 38));
        break;
      case Stand::Vraag: {
        const int plaats = PlaatsVan(Kaal(Tekst(scherm, 9, 6, 33)));
        // Past the end of the list every question times out, so a game runs out of chances by
        // itself.
        const Zet zet = vragen.size() < zetten.size() ? zetten[vragen.size()] : Zet::TijdOm;
        vragen.push_back(
            {Spel.Speler, Spel.Niveau[Spel.Speler], plaats, zet, Tekst(scherm, 22, 68, 77), 10});
        if (bijVraag) bijVraag(vragen.size());
        break;
      }
      case Stand::Menu:
        menuSchermen.push_back(menuScherm);
        break;
      case Stand::Anders:
        break;
    }
  }
  // Stands before the thinking time and the answered check, so this Esc goes out at once, and only
  // one time.
  if (escBijMelding && !escGetypt && Kaal(Tekst(scherm, 18, 1, 39)) == *escBijMelding) {
    escGetypt = nu;
    return {console::kEsc};
  }
  if (beantwoord_ || nu < gezien_ + Seconden(stand_ == Stand::Vraag ? bedenktijd : 0.2)) {
    return {};
  }
  if (stand_ == Stand::Menu) {
    beantwoord_ = true;
    const std::size_t n = menuSchermen.size() - 1;
    return n < menu.size() ? std::vector<std::string>{menu[n]} : std::vector<std::string>{};
  }
  if (stand_ == Stand::Aankondiging) {
    beantwoord_ = true;
    if (escBijAankondiging.count(static_cast<int>(aankondigingen.size())) != 0) {
      escGetypt = nu;
      return {console::kEsc};
    }
    return {" "};
  }
  if (stand_ != Stand::Vraag) return {};
  beantwoord_ = true;
  Vraag& vraag = vragen.back();
  if (vraag.zet == Zet::TijdOm) return {};
  if (vraag.zet == Zet::Esc) {
    escGetypt = nu;
    return {console::kEsc};
  }
  // Taken before the key goes out; a question that gets no letter keeps the 10 it began with.
  vraag.tijd = Spel.Tijd;
  if (escNaAntwoord && !escGetypt) {
    escGetypt = nu + Seconden(*escNaAntwoord);
    apparaat_->ToetsOp(static_cast<double>(*escGetypt) / 1e9, console::kEsc);
  }
  const int provincie = vraag.plaats == 0 ? 1 : Spel.PlaatsProvincie[vraag.plaats];
  // A wrong answer is the next province round: never the right one.
  const int letter = vraag.zet == Zet::Goed ? provincie : provincie % 12 + 1;
  // Province 3 gives C when right and D when wrong; a wrong 12 wraps round to 1, A.
  return {std::string(1, static_cast<char>((kleineLetters ? 'a' : 'A') + letter - 1))};
}
