#include "highscore/regel_invoer.h"

#include <algorithm>

#include "console/pc.h"
#include "console/toetsen.h"

namespace {

using console::CursorStand;

std::int16_t Lengte(const std::string& tekst) {
  return static_cast<std::int16_t>(tekst.size());
}

// A key that types: one character of code 32 to 255.
bool IsTeken(const std::string& toets) {
  return toets.size() == 1 && static_cast<unsigned char>(toets[0]) >= 32;
}

// Backspace: the character before the cursor goes (if there is one) and the cursor moves left.
void Terugwissen(std::string& tekst, std::int16_t& positie) {
  if (tekst.empty() || positie <= 1) return;
  if (positie - 1 <= Lengte(tekst)) tekst.erase(static_cast<std::size_t>(positie - 2), 1);
  --positie;
}

}  // namespace

void RegelInvoer(std::string& InvoerTekst, std::int16_t MaxLengte, std::string BeginTekst) {
  using namespace console;
  const auto VeldRij = static_cast<std::int16_t>(Pc.CursorRij());
  const auto VeldKolom = static_cast<std::int16_t>(Pc.CursorKolom());
  InvoerTekst = BeginTekst;
  Pc.BufferLegen();
  auto InvoerPositie = static_cast<std::int16_t>(std::min(Lengte(InvoerTekst) + 1, MaxLengte + 1));
  std::string InvoerToets;
  std::int16_t EersteToetsStand = 0;  // 1 right after a first key that replaces a full start text
  const std::string leegVeld(static_cast<std::size_t>(MaxLengte), ' ');
  Pc.PrintOp(VeldRij, VeldKolom, leegVeld);

  while (InvoerToets != kEnter) {
    // The field is drawn from the text after every key.
    if (InvoerToets == kBackspace) Pc.PrintOp(VeldRij, VeldKolom + Lengte(InvoerTekst), " ");
    if (Lengte(InvoerTekst) > MaxLengte || EersteToetsStand == 1) {
      Pc.PrintOp(VeldRij, VeldKolom, leegVeld);
    }
    Pc.PrintOp(VeldRij, VeldKolom, InvoerTekst);
    Pc.CursorNaar(VeldRij, VeldKolom + InvoerPositie - 1, CursorStand::Zichtbaar);
    if (EersteToetsStand == 1) EersteToetsStand = 2;

    do {
      InvoerToets = Pc.LeesToets();
    } while (InvoerToets.empty());

    // A character typed first over a start text that fills the field replaces it whole.
    if (Lengte(BeginTekst) == MaxLengte && EersteToetsStand == 0) {
      EersteToetsStand = 1;
      if (IsTeken(InvoerToets)) {
        InvoerTekst.clear();
        InvoerPositie = 1;
      }
    }

    // The keys in this order: each test sees what the earlier ones changed.
    if (InvoerToets == kLinks && InvoerPositie > 1) --InvoerPositie;
    if (InvoerToets == kBackspace) Terugwissen(InvoerTekst, InvoerPositie);
    if (InvoerToets == kRechts) {
      if (InvoerPositie > Lengte(InvoerTekst)) {
        InvoerToets = " ";  // past the end Right types a blank
      } else {
        ++InvoerPositie;
      }
    }
    if (InvoerToets == kEsc) {
      InvoerTekst = leegVeld;
      return;
    }
    if (InvoerToets == kHome) InvoerPositie = 1;
    if (InvoerToets == kEnd) InvoerPositie = static_cast<std::int16_t>(Lengte(InvoerTekst) + 1);
    if (InvoerToets == kDel && InvoerPositie <= MaxLengte && !InvoerTekst.empty()) {
      // Del is a Backspace from one place further on: the character under the cursor goes.
      ++InvoerPositie;
      InvoerToets = kBackspace;
      Terugwissen(InvoerTekst, InvoerPositie);
    }
    if (InvoerToets == kIns) {
      if (InvoerPositie == 1) {
        InvoerTekst.insert(0, " ");
      } else if (InvoerPositie <= Lengte(InvoerTekst)) {
        InvoerTekst.insert(static_cast<std::size_t>(InvoerPositie - 1), " ");
      }
      if (Lengte(InvoerTekst) > MaxLengte) InvoerTekst.resize(static_cast<std::size_t>(MaxLengte));
    }
    if (IsTeken(InvoerToets) && InvoerPositie <= MaxLengte) {
      if (InvoerPositie == Lengte(InvoerTekst) + 1) {
        InvoerTekst.push_back(InvoerToets[0]);
      } else {
        InvoerTekst[static_cast<std::size_t>(InvoerPositie - 1)] = InvoerToets[0];
      }
      ++InvoerPositie;
    }
  }
  Pc.CursorNaar(VeldRij, VeldKolom, CursorStand::Verborgen);
}
