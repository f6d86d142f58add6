#include "game/terugmelding.h"

#include <string>

#include "console/pc.h"
#include "game/esc_controle.h"
#include "game/spelverloop.h"
#include "screen/melding.h"
#include "screen/vraagvak.h"
#include "state/spel_toestand.h"

namespace {

// 750, 600, 450, 300 and 150 Hz, 2 ticks each.
void VallendeTonen() {
  for (int stap = 5; stap >= 1; --stap) Pc.Geluid(150 * stap, 2);
}

// Ten times a pause of 0.5 s and an Esc check, so that Esc ends the game within half a second.
// True when the game is to be left at once.
bool VijfSecondenWachten() {
  for (int keer = 0; keer < 10; ++keer) {
    Pc.Wacht(0.5);
    if (EscControle()) return true;
  }
  return false;
}

// The verdict in the message row, held for five seconds.
bool Oordeel(const std::string& tekst) {
  if (EscControle()) return true;
  Melding(tekst);
  if (EscControle()) return true;
  return VijfSecondenWachten();
}

// After a verdict: the message, the place name, the letter, the arrow and the bar go, and a
// second's rest.
void VraagOpruimen() {
  MeldingWissen();
  PlaatsWissen();
  AntwoordWissen();
  ProvincieLijstHerstel();
  Pc.Wacht(1);
  EscControle();
}

}  // namespace

void TijdIsOm() {
  if (EscControle()) return;
  Pc.Geluid(300, 2);
  Melding("T I J D   I S   O M");
  Pc.Wacht(2);
  ToonJuisteProvincie();
  VallendeTonen();
  if (VijfSecondenWachten()) return;
  MeldingWissen();
  AntwoordWissen();
  ProvincieLijstHerstel();
}

void FoutAntwoord() {
  ToonJuisteProvincie();
  VallendeTonen();
  Pc.Wacht(1);
  Pc.Kleur(15, 0);
  if (Oordeel("F O U T")) return;
  VraagOpruimen();
}

void GoedAntwoord() {
  ToonJuisteProvincie();
  for (int keer = 0; keer < 3; ++keer) {
    Pc.Geluid(300, 2);
    Pc.Geluid(500, 2);
  }
  Pc.Wacht(1);
  Pc.Kleur(15, 0);
  PuntenErbij(10);
  if (Oordeel("G O E D")) return;
  VraagOpruimen();
}
