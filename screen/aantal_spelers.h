#pragma once

// Asks for one or two players, sparkling around the choices; sets `AantalSpelers`, or
// `Afgebroken` to 1 on Esc.
void KiesAantalSpelers();
