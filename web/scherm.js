// The game's screen on a canvas: the cells the game shows, drawn from the glyph atlases
// (atlas.js), only the cells that changed (verschil.js), as soon as the game hands the screen
// over (a microtask: the frame that shows it is the next one the browser makes anyway, and no
// extra animation frame is asked for); blinking text and the cursor by the blink's slow timer
// (knipper.js), which runs only while something blinks. The cursor's two lines (cursor.js) are
// drawn into the canvas and erased by drawing its cell anew, so a blink changes one cell of the
// canvas and nothing else of the page: an element over the canvas costs the browser a paint of
// its own at each blink, and a CSS animation a frame at every vsync. The canvas is
// desynchronized: its pixels go to the screen without a pass through the page's compositing.
// Integer cells of the device's pixels keep the glyphs sharp; the PC's 80 x 25 of them keep the
// 4:3 of its screen.
import { maakAtlassen } from './atlas.js';
import { cursorCel, tekenCursor } from './cursor.js';
import { PALET, kleurenVan } from './kleuren.js';
import { maakKnipper } from './knipper.js';
import { teTekenen } from './verschil.js';

export { LETTERTYPE } from './atlas.js';

// `rijen` x `kolommen` cells, the game's size of its screen.
export function maakScherm(canvas, { unicode, mono, rijen: RIJEN, kolommen: KOLOMMEN }) {
  const CELLEN = RIJEN * KOLOMMEN;
  const VERHOUDING = (3 * KOLOMMEN) / (4 * RIJEN); // a cell's height by its width, for 4:3
  const ctx = canvas.getContext('2d', { alpha: false, desynchronized: true });
  const atlassen = maakAtlassen(unicode);
  const knipper = maakKnipper(plan);
  const gewenst = new Uint8Array(CELLEN * 3); // what the game showed last
  const getoond = new Uint8Array(CELLEN * 3); // what the canvas holds
  const cursor = { rij: 1, kolom: 1, zichtbaar: false };
  const getoondeCursor = { rij: 1, kolom: 1, zichtbaar: false };
  let getoondeCursorCel = -1; // the cell whose cursor lines the canvas holds, or -1
  let breedte = 0; // of a cell, in the canvas's pixels
  let hoogte = 0;
  let alles = true; // draw every cell: the canvas is new or its size changed
  let gepland = false;
  let lettertypeKlaar = false;
  let getekendeFase = true;
  let laatsteBeeld = 0; // performance.now() of the last frame drawn
  let beelden = 0; // changes of the canvas so far

  function plan() {
    if (gepland) return;
    gepland = true;
    queueMicrotask(teken);
  }

  // Draws cell `i` (on a black canvas when `opZwart`); with `echt` false only puts the glyph it
  // needs into its atlas.
  function tekenCel(i, echt, opZwart = false) {
    const code = gewenst[i * 3];
    const [voor, achter, zichtbaar] = kleurenVan(
      gewenst[i * 3 + 1],
      gewenst[i * 3 + 2],
      mono,
      knipper.aan,
    );
    const glyphNodig = zichtbaar && code !== 0 && code !== 0x20 && code !== 0xff;
    if (!echt) {
      if (glyphNodig) atlassen.klaarzetten(code, voor);
      return;
    }
    const x = (i % KOLOMMEN) * breedte;
    const y = Math.floor(i / KOLOMMEN) * hoogte;
    if (!opZwart || achter !== PALET[0]) {
      ctx.fillStyle = achter;
      ctx.fillRect(x, y, breedte, hoogte);
    }
    if (glyphNodig) atlassen.kopieer(ctx, code, voor, x, y);
    getoond.set(gewenst.subarray(i * 3, i * 3 + 3), i * 3);
  }

  function teken() {
    gepland = false;
    if (!lettertypeKlaar || breedte === 0) return;
    // The cursor shows in the blink's bright phase; where it was, its cell is drawn anew.
    const nieuweCursor = cursorCel(cursor, knipper.aan, KOLOMMEN);
    const { cellen, knippert, cursorOnder } = teTekenen({
      gewenst,
      getoond,
      alles,
      faseWissel: knipper.aan !== getekendeFase,
      cursorCel: getoondeCursorCel,
      nieuweCursor,
    });
    Object.assign(getoondeCursor, cursor);
    getekendeFase = knipper.aan;
    knipper.zet(knippert || cursor.zichtbaar, !document.hidden);
    if (cellen.length === 0 && nieuweCursor === getoondeCursorCel) return;
    // Every new glyph into its atlas first, then the cells: an atlas drawn into between two
    // copies out of it would be copied anew each time.
    for (const i of cellen) tekenCel(i, false);
    if (alles) {
      // The whole screen black at once: a cell on black then needs only its glyph.
      ctx.fillStyle = PALET[0];
      ctx.fillRect(0, 0, canvas.width, canvas.height);
    }
    for (const i of cellen) tekenCel(i, true, alles);
    if (nieuweCursor >= 0 && (cursorOnder || nieuweCursor !== getoondeCursorCel)) {
      tekenCursor(ctx, nieuweCursor, gewenst, { breedte, hoogte, kolommen: KOLOMMEN, mono });
    }
    getoondeCursorCel = nieuweCursor;
    alles = false;
    laatsteBeeld = performance.now();
    beelden += 1;
  }

  // Cells of whole device pixels, as large as the room allows, in 4:3.
  function maatNemen(ruimteBreedte, ruimteHoogte) {
    const dpr = window.devicePixelRatio || 1;
    const b = Math.floor(ruimteBreedte * dpr);
    const h = Math.floor(ruimteHoogte * dpr);
    let cel = Math.max(1, Math.floor(Math.min(b / KOLOMMEN, h / (RIJEN * VERHOUDING))));
    while (cel > 1 && RIJEN * Math.round(cel * VERHOUDING) > h) --cel;
    if (cel === breedte) return;
    breedte = cel;
    hoogte = Math.round(cel * VERHOUDING);
    canvas.width = KOLOMMEN * breedte;
    canvas.height = RIJEN * hoogte;
    canvas.style.width = `${canvas.width / dpr}px`;
    canvas.style.height = `${canvas.height / dpr}px`;
    atlassen.maat(breedte, hoogte);
    alles = true;
    getoondeCursorCel = -1;
    plan();
  }

  document.addEventListener('visibilitychange', () => {
    if (document.hidden) knipper.zet(false, false);
    else plan();
  });

  return {
    maatNemen,
    // The font has come, or (`gelukt` false) could not be had: then the browser's monospace.
    lettertypeGeladen(gelukt) {
      if (!gelukt) atlassen.zonderLettertype();
      else atlassen.maat(breedte, hoogte);
      lettertypeKlaar = true;
      alles = true;
      plan();
    },
    // The game's cells (three bytes each: code, foreground, background) and its cursor.
    toon(cellen, rij, kolom, zichtbaar) {
      gewenst.set(cellen);
      Object.assign(cursor, { rij, kolom, zichtbaar });
      plan();
    },
    // What the canvas holds: its cells (three bytes each) and its cursor.
    getoond: () => ({ cellen: getoond, cursor: { ...getoondeCursor } }),
    laatsteBeeld: () => laatsteBeeld,
    beelden: () => beelden,
  };
}
