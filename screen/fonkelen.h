// The sparkle of the waiting screens: light-shade cells in random colours, drawn in a ring around
// a block that holds the screen's text and is never drawn over.
#pragma once

struct FonkelRing {
  // The row is drawn as the nearest whole number to rijBasis + rijBereik x r, the column likewise,
  // each r a fresh random number.
  double rijBasis, rijBereik, kolomBasis, kolomBereik;
  // The block inside the ring, inclusive: a draw that falls there changes nothing.
  int binnenBoven, binnenOnder, binnenLinks, binnenRechts;
};

// Fifteen draws in the ring: a cell outside the block gets a random colour 1-15 on black (on a
// monochrome display 1, 8 and 9 become 7) and a light shade; a cell inside draws no colour.
// With `MinderBeweging` nothing: the ring stays blank.
void Fonkelen(const FonkelRing& ring);

// A colour drawn for a twinkle as the display can show it: on a monochrome display a colour below
// 2, or 8 or 9, becomes 7; on a colour display every colour stays.
int FonkelKleur(long kleur);
