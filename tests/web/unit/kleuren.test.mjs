// What a cell's attributes show on the page, in colour and in monochrome, in either phase of the
// blink.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { kleurenVan } from '../../../web/kleuren.js';

// The PC's colours by their number.
const ZWART = '#000000';
const BLAUW = '#0000aa';
const ROOD = '#aa0000';
const GRIJS = '#aaaaaa';
const GEEL = '#ffff55';
const WIT = '#ffffff';

test('a cell shows its foreground and background, and blinking text only in the bright phase', () => {
  const gevallen = [
    { wat: 'grey on black', cel: [7, 0], kleur: [GRIJS, ZWART, true] },
    { wat: 'yellow on blue', cel: [14, 1], kleur: [GEEL, BLAUW, true] },
    { wat: 'a bright background is its dark one', cel: [15, 12], kleur: [WIT, ROOD, true] },
    { wat: 'blinking, bright phase', cel: [16 + 14, 1], kleur: [GEEL, BLAUW, true] },
    { wat: 'blinking, dark phase', cel: [16 + 14, 1], aan: false, kleur: [GEEL, BLAUW, false] },
    { wat: 'not blinking, dark phase', cel: [14, 1], aan: false, kleur: [GEEL, BLAUW, true] },
  ];
  for (const { wat, cel, aan = true, kleur } of gevallen) {
    assert.deepEqual(kleurenVan(cel[0], cel[1], false, aan), kleur, wat);
  }
});

test('in monochrome: a background is reverse video, black on black shows nothing, bright is white', () => {
  const gevallen = [
    { wat: 'grey on black', cel: [7, 0], kleur: [GRIJS, ZWART, true] },
    { wat: 'a colour on black is grey', cel: [2, 0], kleur: [GRIJS, ZWART, true] },
    { wat: 'bright is white', cel: [14, 0], kleur: [WIT, ZWART, true] },
    { wat: 'any background: reverse video', cel: [15, 1], kleur: [ZWART, GRIJS, true] },
    { wat: 'black on black', cel: [0, 0], kleur: [ZWART, ZWART, false] },
    { wat: 'bright black on black', cel: [8, 0], kleur: [ZWART, ZWART, false] },
    { wat: 'blinking, dark phase', cel: [16 + 7, 0], aan: false, kleur: [GRIJS, ZWART, false] },
  ];
  for (const { wat, cel, aan = true, kleur } of gevallen) {
    assert.deepEqual(kleurenVan(cel[0], cel[1], true, aan), kleur, wat);
  }
});
