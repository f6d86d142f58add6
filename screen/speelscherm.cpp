/*
 * Paints the play screen from the game state, and repaints the two scores alone. SpeelScherm
 * clears first and draws each frame before its contents, since DubbelKader blanks the rows inside;
 * ScoresTekenen overwrites cells of that finished panel. The panel colours depend on
 * SchermSegment, which must be set beforehand.
 */
#include "screen/speelscherm.h"

#include <string>

#include "console/pc.h"
#include "screen/dubbel_kader.h"
#include "screen/speelscherm_indeling.h"
#include "state/spel_toestand.h"

using namespace speelscherm;

namespace {

// The panels take their colours from the display: blue and green where colours show, black on
// light grey on a monochrome screen.
void TopPaneelKleur() {
  if (Spel.SchermSegment == kMonochroom) {
    Pc.Kleur(0, 7);
  } else {
    Pc.Kleur(15, 1);
  }
}

void OnderPaneelKleur() {
  if (Spel.SchermSegment == kMonochroom) {
    Pc.Kleur(0, 7);
  } else {
    Pc.Kleur(15, 2);
  }
}

// A label and its number, right-aligned in six columns.
void Veld(int rij, int kolom, const std::string& label, long waarde) {
  // The number starts where the label leaves the cursor: "SCORE 1 : " at column 5 takes ten cells,
  // so the digits fill columns 15-20.
  Pc.PrintOp(rij, kolom, label);
  Pc.PrintOpgemaakt("######", waarde);
}

}  // namespace

void SpeelScherm() {
  Pc.Kleur(15, 0);
  Pc.SchermWissen();
  Pc.PrintOp(1, 2, "LANDWIJZER");
  Pc.PrintOp(1, 67, " ZOR Software");
  DubbelKader(2, 1, 80, 2);

  TopPaneelKleur();
  Pc.PrintOp(3, 2, std::string(78, ' '));
  Pc.PrintOp(4, 2, std::string(78, ' '));
  Veld(3, 5, "SCORE 1 : ", Spel.Score[1]);
  Veld(3, 55, "NIVEAU        : ", Spel.Niveau[Spel.Speler]);
  Veld(4, 5, "SCORE 2 : ", Spel.Score[2]);
  Veld(4, 55, "HOOGSTE SCORE : ", Spel.HoogsteScore[1]);

  Pc.Kleur(15, 0);
  DubbelKader(21, 1, 80, 1);
  OnderPaneelKleur();
  Pc.PrintOp(22, 2, std::string(78, ' '));
  Pc.PrintOp(22, 5, "Speler");
  Pc.PrintGetal(Spel.Speler);
  Pc.PrintOp(22, 68, "Fouten:");
  // Chances left are what is stored, so an untouched set shows 0 mistakes.
  Pc.PrintGetal(kKansenPerSpel - Spel.Kansen[Spel.Speler]);
  Pc.NieuweRegel();

  Pc.Kleur(15, 0);
  DubbelKader(kLijstBoven, kLijstLinks, kLijstBreedte, kAantalProvincies);
  for (int i = 1; i <= kAantalProvincies; ++i) {
    // 64 + i gives A for 1 and L for 12.
    Pc.PrintOp(LijstRij(i), kLetterKolom, std::string(1, static_cast<char>(64 + i)) + ".");
  }
  Pc.Kleur(7, 0);
  for (int i = 1; i <= kAantalProvincies; ++i) {
    Pc.PrintOp(LijstRij(i), kNaamKolom, Spel.ProvincieNaam[i]);
  }
}

void ScoresTekenen() {
  // Sets the colour itself, as other drawing may have changed it, and leaves it in force.
  TopPaneelKleur();
  Veld(3, 5, "SCORE 1 : ", Spel.Score[1]);
  Veld(4, 5, "SCORE 2 : ", Spel.Score[2]);
}
