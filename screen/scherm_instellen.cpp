#include "screen/scherm_instellen.h"

#include "console/pc.h"
#include "state/spel_toestand.h"

void SchermInstellen() {
  // 80 columns by 25 rows. This console has no function-key line to switch off and no key
  // texts to clear: every function key already reads as its own extended code.
  Pc.TekstModus();
  Pc.Kleur(0, 0);
  Pc.SchermWissen();
  Pc.BufferLegen();

  // An "H" in black on black at (1, 1): if the monochrome text memory holds it, the display is
  // monochrome.
  Pc.CursorNaar(1, 1, console::CursorStand::Verborgen);
  Pc.Print("H");
  Pc.NieuweRegel();
  const bool monochroom = Pc.LeesGeheugen(kMonochroom, 0) == Pc.SchermTeken(1, 1);
  Spel.SchermSegment = monochroom ? kMonochroom : kKleur;

  Pc.Kleur(7, 0);
  Pc.SchermWissen();
}
