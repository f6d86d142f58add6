// The cell diff of the page's screen, under Node without a browser: which cells are drawn anew.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { teTekenen } from '../../../web/verschil.js';

// Four cells of three bytes (code, foreground, background): "AB" in grey on black, then "CD" with
// D blinking (foreground 7 + 16).
const SCHERM = [0x41, 7, 0, 0x42, 7, 0, 0x43, 7, 0, 0x44, 23, 0];
const zonder = { alles: false, faseWissel: false, cursorCel: -1, nieuweCursor: -1 };

// The game's cells `gewenst` as SCHERM with `anders` (index -> byte) changed.
const met = (anders) => Uint8Array.from(SCHERM, (byte, i) => anders[i] ?? byte);

const gevallen = [
  { wat: 'an unchanged screen', gewenst: met({}), cellen: [] },
  { wat: 'a new character', gewenst: met({ 3: 0x62 }), cellen: [1] },
  { wat: 'a new foreground', gewenst: met({ 1: 14 }), cellen: [0] },
  { wat: 'a new background', gewenst: met({ 8: 1 }), cellen: [2] },
  { wat: 'two cells changed', gewenst: met({ 0: 0x61, 6: 0x63 }), cellen: [0, 2] },
  { wat: 'a new or resized canvas', gewenst: met({}), alles: true, cellen: [0, 1, 2, 3] },
  { wat: "the blink's phase changed", gewenst: met({}), faseWissel: true, cellen: [3] },
  {
    wat: 'the cursor moved from cell 1 to cell 3: its old cell is drawn anew',
    gewenst: met({}),
    cursorCel: 1,
    nieuweCursor: 3,
    cellen: [1],
  },
  {
    wat: 'the cursor hidden: its cell is drawn anew',
    gewenst: met({}),
    cursorCel: 2,
    cellen: [2],
  },
  {
    wat: 'a change under the cursor: its lines go over it again',
    gewenst: met({ 6: 0x20 }),
    cursorCel: 2,
    nieuweCursor: 2,
    cellen: [2],
    cursorOnder: true,
  },
];

test('only the cells that changed are drawn anew, and the cursor is drawn over a new cell', () => {
  const getoond = Uint8Array.from(SCHERM);
  for (const { wat, cellen, cursorOnder = false, ...vraag } of gevallen) {
    const uitkomst = teTekenen({ ...zonder, getoond, ...vraag });
    assert.deepEqual(uitkomst.cellen, cellen, wat);
    assert.equal(uitkomst.cursorOnder, cursorOnder, wat);
  }
});

test('a screen blinks while one of its cells has a blinking foreground', () => {
  const getoond = Uint8Array.from(SCHERM);
  assert.equal(teTekenen({ ...zonder, gewenst: met({}), getoond }).knippert, true);
  assert.equal(teTekenen({ ...zonder, gewenst: met({ 10: 7 }), getoond }).knippert, false);
});
