// The 80x25 screen on a canvas: the cells the game shows, drawn with DejaVu Sans Mono from a glyph
// atlas per colour, only the cells that changed, as soon as the game hands the screen over (a
// microtask: the frame that shows it is the next one the browser makes anyway, and no extra
// animation frame is asked for); blinking text and the cursor by a slow timer that runs only
// while something blinks. The cursor's two lines are drawn into the canvas and erased by drawing
// its cell anew, so a blink changes one cell of the canvas and nothing else of the page. The
// canvas is desynchronized: its pixels go to the screen without a pass through the page's
// compositing. Integer cells of the device's pixels keep the glyphs sharp; their 80 x 25 keep the
// 4:3 of the PC's screen.

const RIJEN = 25;
const KOLOMMEN = 80;
const CELLEN = RIJEN * KOLOMMEN;
const PALET = [
  '#000000',
  '#0000aa',
  '#00aa00',
  '#00aaaa',
  '#aa0000',
  '#aa00aa',
  '#aa5500',
  '#aaaaaa',
  '#555555',
  '#5555ff',
  '#55ff55',
  '#55ffff',
  '#ff5555',
  '#ff55ff',
  '#ffff55',
  '#ffffff',
];
// Half a period of the VGA's text blink, 16 frames of 70 Hz; the cursor keeps it too.
const KNIPPER_MS = 229;
const RAND = 2; // pixels around each glyph in an atlas
// DejaVu Sans Mono in its units of 2048 a em: ascent, ascent + descent, advance.
const STIJGING = 1901;
const REGEL = 2384;
const BREEDTE = 1233;
export const LETTERTYPE = 'Landwijzer DejaVu Sans Mono';

// Foreground colour, background colour and whether the glyph shows, of a cell. Monochrome as an
// adapter without colours shows its attributes: a light background is reverse video, black on
// black shows nothing, bright is white.
function kleurenVan(voorgrond, achtergrond, mono, aan) {
  const knippert = (voorgrond & 16) !== 0;
  const zichtbaar = aan || !knippert;
  if (!mono) return [PALET[voorgrond & 15], PALET[achtergrond & 7], zichtbaar];
  if (achtergrond !== 0) return [PALET[0], PALET[7], zichtbaar];
  if ((voorgrond & 7) === 0) return [PALET[0], PALET[0], false];
  return [PALET[(voorgrond & 8) !== 0 ? 15 : 7], PALET[0], zichtbaar];
}

export function maakScherm(canvas, { unicode, mono }) {
  const ctx = canvas.getContext('2d', { alpha: false, desynchronized: true });
  const gewenst = new Uint8Array(CELLEN * 3); // what the game showed last
  const getoond = new Uint8Array(CELLEN * 3); // what the canvas holds
  const cursor = { rij: 1, kolom: 1, zichtbaar: false };
  const getoondeCursor = { rij: 1, kolom: 1, zichtbaar: false };
  let cursorCel = -1; // the cell whose cursor lines the canvas holds, or -1
  let breedte = 0; // of a cell, in the canvas's pixels
  let hoogte = 0;
  let atlassen = new Map(); // colour -> { canvas, getekend: which glyphs it holds }
  let alles = true; // draw every cell: the canvas is new or its size changed
  let gepland = false;
  let lettertypeKlaar = false;
  // The font the glyphs are drawn in, and its ascent and line height per pixel of its size:
  // DejaVu Sans Mono, or the browser's own monospace when the font could not be had.
  let familie = `"${LETTERTYPE}"`;
  let maten = { stijging: STIJGING / 2048, regel: REGEL / 2048 };
  let aan = true; // the blinking phase: blinking text and the cursor show
  let getekendeFase = true;
  let knipperTimer = 0;
  let laatsteBeeld = 0; // performance.now() of the last frame drawn
  let beelden = 0; // changes of the canvas so far

  function plan() {
    if (gepland) return;
    gepland = true;
    queueMicrotask(teken);
  }

  // The glyph `code` in `kleur`, drawn once into that colour's atlas; gives its atlas. Each glyph
  // has a slot with a margin of RAND pixels, so what a glyph draws past its cell (the box lines
  // reach a little beyond) stays in its own slot and is cut off when the cell is copied.
  function glyph(code, kleur) {
    let atlas = atlassen.get(kleur);
    if (!atlas) {
      const doek = document.createElement('canvas');
      doek.width = 32 * (breedte + 2 * RAND);
      doek.height = 8 * (hoogte + 2 * RAND);
      const c = doek.getContext('2d');
      c.font = `${hoogte / maten.regel}px ${familie}`;
      c.fillStyle = kleur;
      atlas = { doek, c, getekend: new Uint8Array(256) };
      atlassen.set(kleur, atlas);
    }
    if (!atlas.getekend[code]) {
      const grootte = hoogte / maten.regel;
      const [x, y] = slot(code);
      // The advance squeezed to the cell; the box lines reach its edges and join the next cell.
      // A glyph of another font is fitted to the cell by its own advance, so it is whole.
      const voorsprong =
        familie === 'monospace'
          ? atlas.c.measureText(unicode[code]).width || breedte
          : (grootte * BREEDTE) / 2048;
      atlas.c.setTransform(breedte / voorsprong, 0, 0, 1, x, y + grootte * maten.stijging);
      atlas.c.fillText(unicode[code], 0, 0);
      atlas.getekend[code] = 1;
    }
    return atlas;
  }

  // Where the cell of glyph `code` lies in an atlas.
  function slot(code) {
    return [
      (code % 32) * (breedte + 2 * RAND) + RAND,
      Math.floor(code / 32) * (hoogte + 2 * RAND) + RAND,
    ];
  }

  // Draws cell `i` (on a black canvas when `opZwart`); with `echt` false only puts the glyph it
  // needs into its atlas.
  function tekenCel(i, echt, opZwart = false) {
    const code = gewenst[i * 3];
    const [voor, achter, zichtbaar] = kleurenVan(gewenst[i * 3 + 1], gewenst[i * 3 + 2], mono, aan);
    const glyphNodig = zichtbaar && code !== 0 && code !== 0x20 && code !== 0xff;
    if (!echt) {
      if (glyphNodig) glyph(code, voor);
      return;
    }
    const x = (i % KOLOMMEN) * breedte;
    const y = Math.floor(i / KOLOMMEN) * hoogte;
    if (!opZwart || achter !== PALET[0]) {
      ctx.fillStyle = achter;
      ctx.fillRect(x, y, breedte, hoogte);
    }
    if (glyphNodig) {
      const [bx, by] = slot(code);
      ctx.drawImage(glyph(code, voor).doek, bx, by, breedte, hoogte, x, y, breedte, hoogte);
    }
    getoond.set(gewenst.subarray(i * 3, i * 3 + 3), i * 3);
  }

  // The PC's cursor in cell `i`: two lines at the foot of the cell, in the colour of its text.
  function tekenCursor(i) {
    const [voor] = kleurenVan(gewenst[i * 3 + 1] & 15, gewenst[i * 3 + 2], mono, true);
    const lijn = Math.max(1, Math.round(hoogte / 8));
    ctx.fillStyle = mono && voor === PALET[0] ? PALET[7] : voor;
    const voet = (Math.floor(i / KOLOMMEN) + 1) * hoogte - Math.round(hoogte / 16);
    ctx.fillRect((i % KOLOMMEN) * breedte, voet - lijn, breedte, lijn);
  }

  function teken() {
    gepland = false;
    if (!lettertypeKlaar || breedte === 0) return;
    const faseWissel = aan !== getekendeFase;
    // The cursor shows in the blink's bright phase; where it was, its cell is drawn anew.
    const nieuweCursor =
      cursor.zichtbaar && aan ? (cursor.rij - 1) * KOLOMMEN + (cursor.kolom - 1) : -1;
    let knippert = false;
    let cursorOnder = false; // the cursor's cell is drawn anew, so its lines must be too
    const teTekenen = [];
    for (let i = 0; i < CELLEN; ++i) {
      const blinkt = (gewenst[i * 3 + 1] & 16) !== 0;
      knippert ||= blinkt;
      if (
        alles ||
        (faseWissel && blinkt) ||
        gewenst[i * 3] !== getoond[i * 3] ||
        gewenst[i * 3 + 1] !== getoond[i * 3 + 1] ||
        gewenst[i * 3 + 2] !== getoond[i * 3 + 2] ||
        (i === cursorCel && i !== nieuweCursor)
      ) {
        teTekenen.push(i);
        cursorOnder ||= i === nieuweCursor;
      }
    }
    Object.assign(getoondeCursor, cursor);
    getekendeFase = aan;
    knipperen(knippert || cursor.zichtbaar);
    if (teTekenen.length === 0 && nieuweCursor === cursorCel) return;
    // Every new glyph into its atlas first, then the cells: an atlas drawn into between two
    // copies out of it would be copied anew each time.
    for (const i of teTekenen) tekenCel(i, false);
    if (alles) {
      // The whole screen black at once: a cell on black then needs only its glyph.
      ctx.fillStyle = PALET[0];
      ctx.fillRect(0, 0, canvas.width, canvas.height);
    }
    for (const i of teTekenen) tekenCel(i, true, alles);
    if (nieuweCursor >= 0 && (cursorOnder || nieuweCursor !== cursorCel)) tekenCursor(nieuweCursor);
    cursorCel = nieuweCursor;
    alles = false;
    laatsteBeeld = performance.now();
    beelden += 1;
  }

  // The blink timer runs only while the screen has blinking text or a cursor, and the tab shows.
  function knipperen(nodig) {
    if (nodig && !knipperTimer && !document.hidden) {
      // Each phase draws only what blinks: the blinking cells and the cursor's cell.
      knipperTimer = setInterval(() => {
        aan = !aan;
        plan();
      }, KNIPPER_MS);
    } else if ((!nodig || document.hidden) && knipperTimer) {
      clearInterval(knipperTimer);
      knipperTimer = 0;
      aan = true;
      plan();
    }
  }

  // Cells of whole device pixels, as large as the room allows, 80 x 25 of them in 4:3.
  function maatNemen(ruimteBreedte, ruimteHoogte) {
    const dpr = window.devicePixelRatio || 1;
    const b = Math.floor(ruimteBreedte * dpr);
    const h = Math.floor(ruimteHoogte * dpr);
    let cel = Math.max(1, Math.floor(Math.min(b / KOLOMMEN, h / (RIJEN * 2.4))));
    while (cel > 1 && RIJEN * Math.round(cel * 2.4) > h) --cel;
    if (cel === breedte) return;
    breedte = cel;
    hoogte = Math.round(cel * 2.4);
    canvas.width = KOLOMMEN * breedte;
    canvas.height = RIJEN * hoogte;
    canvas.style.width = `${canvas.width / dpr}px`;
    canvas.style.height = `${canvas.height / dpr}px`;
    atlassen = new Map();
    alles = true;
    cursorCel = -1;
    plan();
  }

  document.addEventListener('visibilitychange', () => {
    if (document.hidden) knipperen(false);
    else plan();
  });

  return {
    maatNemen,
    // The font has come, or (`gelukt` false) could not be had: then the browser's monospace, its
    // line fitted to the cell's height.
    lettertypeGeladen(gelukt) {
      if (!gelukt) {
        const c = document.createElement('canvas').getContext('2d');
        c.font = '100px monospace';
        const m = c.measureText('M');
        familie = 'monospace';
        maten = {
          stijging: m.fontBoundingBoxAscent / 100,
          regel: (m.fontBoundingBoxAscent + m.fontBoundingBoxDescent) / 100,
        };
      }
      lettertypeKlaar = true;
      atlassen = new Map();
      alles = true;
      plan();
    },
    // The game's cells (three bytes each: code, foreground, background) and its cursor.
    toon(cellen, rij, kolom, zichtbaar) {
      gewenst.set(cellen);
      Object.assign(cursor, { rij, kolom, zichtbaar });
      plan();
    },
    // What the canvas shows, for the page's checks: the rows as text, a cell, the cursor.
    rijen() {
      const rijen = [];
      for (let r = 0; r < RIJEN; ++r) {
        let tekst = '';
        for (let k = 0; k < KOLOMMEN; ++k) tekst += unicode[getoond[(r * KOLOMMEN + k) * 3]];
        rijen.push(tekst);
      }
      return rijen;
    },
    cel(rij, kolom) {
      const i = ((rij - 1) * KOLOMMEN + (kolom - 1)) * 3;
      return { teken: getoond[i], voorgrond: getoond[i + 1], achtergrond: getoond[i + 2] };
    },
    cursor: () => ({
      rij: getoondeCursor.rij,
      kolom: getoondeCursor.kolom,
      zichtbaar: getoondeCursor.zichtbaar,
    }),
    laatsteBeeld: () => laatsteBeeld,
    beelden: () => beelden,
  };
}
