// The PC's cursor: two lines at the foot of its cell, in the colour of the cell's text, shown in
// the blink's bright phase.
import { PALET, kleurenVan } from './kleuren.js';

// The cell (counted from 0, row by row) whose cursor lines show, or -1: `cursor` as the game
// gives it (row and column from 1), in blink phase `aan`.
export function cursorCel(cursor, aan, kolommen) {
  return cursor.zichtbaar && aan ? (cursor.rij - 1) * kolommen + (cursor.kolom - 1) : -1;
}

// Draws the cursor's lines into cell `i` of `ctx`, whose cells are `breedte` x `hoogte` pixels;
// `cellen` are the game's cells (three bytes each).
export function tekenCursor(ctx, i, cellen, { breedte, hoogte, kolommen, mono }) {
  const [voor] = kleurenVan(cellen[i * 3 + 1] & 15, cellen[i * 3 + 2], mono, true);
  const lijn = Math.max(1, Math.round(hoogte / 8));
  ctx.fillStyle = mono && voor === PALET[0] ? PALET[7] : voor;
  const voet = (Math.floor(i / kolommen) + 1) * hoogte - Math.round(hoogte / 16);
  ctx.fillRect((i % kolommen) * breedte, voet - lijn, breedte, lijn);
}
