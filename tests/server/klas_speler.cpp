/*
 * Plays the pupil: when the headless machine calls Reageer, it names the screen with Herken and
 * returns the keys to press, or none to wait. A change of that name counts as a new screen, which
 * notes the time and clears the answered mark, so a screen is answered once. Questions go to
 * Vraag, which follows the plan, and names go to Naam, which types one key per call.
 */
#include "klas_speler.h"

#include "console/cp437.h"
#include "console/toetsen.h"
#include "scherm_tekst.h"
#include "state/spel_toestand.h"

namespace {

using console::Beeld;
using console::Tijdstip;

constexpr Tijdstip kBedenktijd = 300'000'000;  // from a screen to its key
constexpr Tijdstip kTikTijd = 150'000'000;     // between the keys of a name

std::string Herken(const Beeld& s) {
  if (Tekst(s, 21, 1, 80).find("ZOR Software") != std::string::npos) return "titel";
  if (Tekst(s, 16, 29, 53) == "Wilt U instrukties? (J/N)") return "instructies";
  if (Tekst(s, 24, 30, 52) == "Kies het aantal spelers") return "aantal";
  if (Tekst(s, 24, 30, 50) == "Druk op de spatiebalk" && Tekst(s, 14, 36, 41) == "SPELER") {
    return "aankondiging";
  }
  if (Tekst(s, 14, 9, 26) == "Kies de provincie:" && s.cursorZichtbaar) {
    return "vraag " + Kaal(Tekst(s, 9, 6, 33));
  }
  // The cursor's row is part of the name, so a second player's prompt on another row counts as a
  // new screen.
  if (Tekst(s, 25, 30, 44) == "Voer uw naam in" && s.cursorZichtbaar) {
    return "naam " + std::to_string(s.cursorRij);
  }
  if (Tekst(s, 25, 30, 50) == "Druk op de spatiebalk") return "spatie";
  return "";
}

int Provincie(const std::string& naam) {
  for (int p = 1; p <= kAantalPlaatsen; ++p) {
    if (console::NaarUtf8(Spel.PlaatsNaam[p]) == naam) return Spel.PlaatsProvincie[p];
  }
  return 1;
}

}  // namespace

void KlasSpeler::Koppel(console::Headless& apparaat) {
  apparaat.Reageer([this](const Beeld& scherm, Tijdstip nu) { return Reageer(scherm, nu); });
}

std::vector<std::string> KlasSpeler::Reageer(const Beeld& scherm, Tijdstip nu) {
  const std::string nieuw = Herken(scherm);
  if (nieuw != scherm_) {
    scherm_ = nieuw;
    gezien_ = nu;
    beantwoord_ = false;
    getypt_ = 0;
    if (nieuw == "titel") ++titels_;
    if (nieuw.starts_with("vraag")) {
      ++vragen_;
      if (bijVraag) bijVraag(vragen_);
    }
    if (nieuw.starts_with("naam")) ++namenGevraagd_;
  }
  if (scherm_.empty() || beantwoord_) return {};
  if (scherm_.starts_with("vraag")) return Vraag(nu);
  if (nu < gezien_ + kBedenktijd) return {};
  if (scherm_.starts_with("naam")) {
    if (nu < vorigeToets_ + kTikTijd) return {};
    vorigeToets_ = nu;
    return Naam();
  }
  beantwoord_ = true;
  // With spellen at 1 the first title gets a space (1 > 1 is false) and the second gets Esc (2 >
  // 1).
  if (scherm_ == "titel") return {titels_ > spellen ? console::kEsc : " "};
  if (scherm_ == "instructies") return {"n"};
  if (scherm_ == "aantal") return {spelers};
  return {" "};
}

std::vector<std::string> KlasSpeler::Vraag(Tijdstip nu) {
  const Antwoord zet = vragen_ <= plan.size() ? plan[vragen_ - 1] : Antwoord::Fout;
  if (zet == Antwoord::TijdOm) return {};
  // The last tick before the time is out: one tick event (0.1) left on the clock.
  if (zet == Antwoord::LaatsteTik ? Spel.Tijd > 0.15F : nu < gezien_ + kBedenktijd) return {};
  beantwoord_ = true;
  if (zet == Antwoord::Esc) return {console::kEsc};
  const int juist = Provincie(scherm_.substr(6));
  // A wrong answer is the next province, wrapping around: 3 gives 4 and 12 gives 1, so never the
  // right one.
  const int letter = zet == Antwoord::Fout ? juist % 12 + 1 : juist;
  return {std::string(1, static_cast<char>('A' + letter - 1))};
}

std::vector<std::string> KlasSpeler::Naam() {
  // Once the list of names is used up the name is empty, and Enter is the only key.
  const std::string naam = namenGevraagd_ <= namen.size() ? namen[namenGevraagd_ - 1] : "";
  if (getypt_ < naam.size()) return {std::string(1, naam[getypt_++])};
  beantwoord_ = true;
  return {console::kEnter};
}
