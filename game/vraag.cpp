#include "game/vraag.h"

#include <algorithm>
#include <cmath>

#include "console/pc.h"
#include "console/toetsen.h"
#include "screen/fout_piep.h"
#include "screen/vraagvak.h"
#include "state/spel_toestand.h"

namespace {

// Draws a place of the player's level block (above the last block: of the whole table) that is
// not among the last places asked, remembers it and gives its number.
int KiesPlaats() {
  const int niveau = Spel.Niveau[Spel.Speler];
  int BlokBegin = 0;
  if (niveau <= kAantalNiveauBlokken) {
    for (int j = 1; j <= niveau - 1; ++j) BlokBegin += Spel.NiveauAantal[j];
  }
  const int blok = niveau <= kAantalNiveauBlokken ? Spel.NiveauAantal[niveau] : kAantalPlaatsen;
  int Keus = 0;
  bool AlGevraagd = true;
  while (AlGevraagd) {
    Keus = 1 + static_cast<int>(std::floor(Pc.Willekeurig() * blok));
    AlGevraagd = std::find(Spel.LaatstGevraagd.begin() + 1, Spel.LaatstGevraagd.end(),
                           BlokBegin + Keus) != Spel.LaatstGevraagd.end();
  }
  // The oldest entry drops out; the list is shared by both players.
  std::copy(Spel.LaatstGevraagd.begin() + 2, Spel.LaatstGevraagd.end(),
            Spel.LaatstGevraagd.begin() + 1);
  BlokBegin += Keus;
  Spel.LaatstGevraagd[kGeheugen] = static_cast<std::int16_t>(BlokBegin);
  return BlokBegin;
}

bool IsAntwoordLetter(const std::string& toets) {
  return toets.size() == 1 && toets[0] >= 'A' && toets[0] <= 'L';
}

}  // namespace

void StelVraag(std::int16_t& AntwoordGoed, std::string& JuisteLetter) {
  const int plaats = KiesPlaats();
  const std::string Naam = Spel.PlaatsNaam[plaats];
  JuisteLetter = std::string(1, static_cast<char>(64 + Spel.PlaatsProvincie[plaats]));

  VraagTonen(Naam);

  std::string Antwoord;
  LeesAntwoord(Antwoord);
  if (IsAntwoordLetter(Antwoord)) {
    AntwoordGoed = Antwoord == JuisteLetter ? 1 : 0;
    PijlTonen(Antwoord);
  }
  Pc.Kleur(7, 0);
}

void LeesAntwoord(std::string& Antwoord) {
  AntwoordVeldOpenen();
  for (;;) {
    Antwoord = console::Hoofdletters(Pc.LeesToets());
    // The clock is tested between two reads, so the question ends on the first pass after it
    // ran out.
    if (Spel.Tijd < 0) return;
    if (Antwoord == console::kEsc) {
      Spel.Afgebroken = 1;
      return;
    }
    if (IsAntwoordLetter(Antwoord)) break;
    if (!Antwoord.empty()) FoutPiep();
  }
  AntwoordTonen(Antwoord);
  Pc.Geluid(700, 1);
  Pc.Geluid(500, 1);
}
