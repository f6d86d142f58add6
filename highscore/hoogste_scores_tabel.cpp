/*
 * Draws the score table from `Spel`, has names typed into the rows that still hold the
 * placeholder, then holds the screen until a closing key. Names go straight into
 * `Spel.HoogsteNaam`; nothing is written to disk here. Table row i lies on screen row i + 11, so
 * rows 1 to 10 fill 12 to 21, inside the frame.
 */
#include "highscore/hoogste_scores_tabel.h"

#include <array>
#include <cstdint>

#include "console/cp437.h"
#include "console/pc.h"
#include "console/toetsen.h"
#include "highscore/regel_invoer.h"
#include "highscore/score_bestand.h"
#include "screen/fonkelen.h"
#include "screen/fout_piep.h"
#include "screen/provincie_kader.h"
#include "state/spel_toestand.h"

namespace {

constexpr int kNaamKolom = 30;

// The frame of shaded blocks: rows 8 to 23, columns 20 to 61, three blocks wide at the sides.
constexpr FonkelRing kKaderRing{8, 15, 20, 41, 9, 22, 23, 58};

// A name shorter than the placeholder, even an empty one, simply compares unequal.
bool WachtOpNaam(const std::string& naam) {
  return naam.compare(0, TijdelijkeNaam.size(), TijdelijkeNaam) == 0;
}

void KaderTekenen() {
  static const std::string kRand = console::Herhaal(console::Cp437("░"), 42);
  static const std::string kZijkant = console::Cp437("░░░");
  Pc.PrintOp(8, 20, kRand);
  for (int rij = 9; rij <= 22; ++rij) {
    Pc.PrintOp(rij, 20, kZijkant);
    Pc.PrintOp(rij, 59, kZijkant);
  }
  Pc.PrintOp(23, 20, kRand);
}

}  // namespace

std::array<std::int16_t, 3> WachtendeRijen() {
  std::array<std::int16_t, 3> NieuweRij{};
  for (int i = 1; i <= kHoogsteScoreRijen; ++i) {
    if (!WachtOpNaam(Spel.HoogsteNaam[i])) continue;
    if (NieuweRij[1] == 0) {
      NieuweRij[1] = static_cast<std::int16_t>(i);
    } else if (NieuweRij[2] == 0) {
      // A third waiting row is passed over, and its placeholder stays.
      NieuweRij[2] = static_cast<std::int16_t>(i);
    }
  }
  return NieuweRij;
}

void HoogsteScoresTonen() {
  const std::array<std::int16_t, 3> NieuweRij = WachtendeRijen();
  ProvincieKader();
  Pc.Kleur(15, 0);
  Pc.PrintOp(10, 30, "HOOGSTE SCORES");
  for (int i = 1; i <= kHoogsteScoreRijen; ++i) {
    Pc.CursorNaar(i + 11, 25, console::CursorStand::Verborgen);
    Pc.PrintOpgemaakt("##", i);
    Pc.Print(".");
    // A waiting row keeps its name column blank, so the placeholder never shows.
    if (!WachtOpNaam(Spel.HoogsteNaam[i])) Pc.PrintOp(i + 11, kNaamKolom, Spel.HoogsteNaam[i]);
    Pc.CursorNaar(i + 11, 50, console::CursorStand::Verborgen);
    Pc.PrintOpgemaakt("#######", Spel.HoogsteScore[i]);
  }
  Pc.Kleur(15, 0);
  KaderTekenen();
  Pc.Kleur(15, 0);
  // `NieuweRij` has entries 0 to 2, so `AantalSpelers` must not exceed 2.
  for (int n = 1; n <= Spel.AantalSpelers; ++n) {
    if (NieuweRij[n] == 0) continue;
    const int rij = NieuweRij[n] + 11;
    Pc.PrintOp(25, 30, "Voer uw naam in");
    // `RegelInvoer` takes the cursor's place as the start of its field.
    Pc.CursorNaar(rij, kNaamKolom, console::CursorStand::Verborgen);
    std::string naam;
    RegelInvoer(naam, static_cast<std::int16_t>(kNaamLengte), "");
    // Esc returns a field of blanks without redrawing, so this print wipes what was typed.
    Pc.PrintOp(rij, kNaamKolom, naam);
    Spel.HoogsteNaam[NieuweRij[n]] = naam;
    Pc.PrintOp(25, 30, std::string(20, ' '));
  }
}

void HoogsteScoresAfsluiten() {
  Pc.PrintOp(25, 30, "Druk op de spatiebalk");
  // Drops keys still queued from the name entry, which could otherwise close the table at once.
  Pc.BufferLegen();
  std::string toets = Pc.LeesToets();
  while (toets != " " && toets != console::kEsc) {
    toets = Pc.LeesToets();
    if (!toets.empty() && toets != " " && toets != console::kEsc) FoutPiep();
    // An empty read yields until the next tick, so the frame twinkles at the clock's pace.
    Fonkelen(kKaderRing);
  }
}
