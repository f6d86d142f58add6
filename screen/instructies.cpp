/*
 * Asks whether the player wants the rules and, on J, shows them on one page until Space or Esc. N
 * returns at once. Esc at either wait sets `Spel.Afgebroken`, the only result a caller gets, and
 * it is never cleared here.
 */
#include "screen/instructies.h"

#include <string>

#include "console/pc.h"
#include "console/toetsen.h"
#include "screen/fonkelen.h"
#include "screen/fout_piep.h"
#include "screen/provincie_kader.h"
#include "state/spel_toestand.h"

namespace {

// Rows 14-18 by columns 25-57 sparkle around the block of rows 15-17 by columns 27-55.
constexpr FonkelRing kVraagRing{14, 4, 25, 32, 15, 17, 27, 55};

struct Regel {
  int rij, kolom;
  const char* tekst;
};

// Each entry carries its own screen position, so a sentence that runs over several lines needs one
// entry per line.
constexpr Regel kSpelregels[] = {
    {7, 5, "INSTRUKTIES LANDWIJZER:"},
    {9, 5, "De bedoeling is om steeds te raden in welke provincie de aangegeven"},
    {10, 5, "plaats ligt."},
    {11, 5, "U heeft steeds maximaal 10 seconden de tijd om het antwoord te geven."},
    {13, 5, "U begint op het eerste moeilijkheidsniveau."},
    {14, 5, "Vervolgens komt U na een aantal goede antwoorden steeds op een hoger"},
    {15, 5, "en moeilijker niveau."},
    {17, 5, "Voor elk goed antwoord verdient U 10 punten."},
    {19, 5, "U mag in dit spel twee maal een fout maken. Bij de derde maal is het"},
    {20, 5, "spel voorbij."},
    {22, 5, "Met de [Escape]-toets kunt U het spel voortijdig afbreken."},
    {24, 29, "DRUK OP DE SPATIEBALK"},
};

// Upper-casing makes j and n count as well. An empty read is no answer, which keeps the loop
// waiting.
bool IsAntwoord(const std::string& toets) {
  const std::string hoofd = console::Hoofdletters(toets);
  return hoofd == "J" || hoofd == "N" || toets == console::kEsc;
}

bool IsSpatieOfEsc(const std::string& toets) {
  return toets == " " || toets == console::kEsc;
}

}  // namespace

void Instructies() {
  ProvincieKader();
  Pc.Kleur(15, 0);
  Pc.PrintOp(16, 29, "Wilt U instrukties? (J/N)");
  Pc.NieuweRegel();

  Pc.BufferLegen();
  std::string toets = Pc.LeesToets();
  while (!IsAntwoord(toets)) {
    toets = Pc.LeesToets();
    if (!toets.empty() && !IsAntwoord(toets)) FoutPiep();
    Fonkelen(kVraagRing);
  }
  // Esc and N both return, but only Esc raises the flag, so it is handled first. After these two
  // tests only J is left.
  if (toets == console::kEsc) {
    Spel.Afgebroken = 1;
    return;
  }
  if (console::Hoofdletters(toets) == "N") return;

  ProvincieKader();
  Pc.Kleur(15, 0);
  for (const Regel& regel : kSpelregels) Pc.PrintOp(regel.rij, regel.kolom, regel.tekst);

  Pc.BufferLegen();
  toets = Pc.LeesToets();
  // This wait does not sparkle: the rules take up rows 7 to 24, and the cells of a ring such as
  // `kVraagRing` would land on the text.
  while (!IsSpatieOfEsc(toets)) {
    toets = Pc.LeesToets();
    if (!toets.empty() && !IsSpatieOfEsc(toets)) FoutPiep();
  }
  // Space leaves the flag as it was, so the game goes on.
  if (toets == console::kEsc) Spel.Afgebroken = 1;
}
