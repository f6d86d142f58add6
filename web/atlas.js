// The glyphs of code page 437 in DejaVu Sans Mono, each drawn once per colour into an atlas of
// its own and copied from there into a cell: text is drawn once, copied often.

const RAND = 2; // pixels around each glyph in an atlas
// DejaVu Sans Mono in its units of 2048 a em: ascent, ascent + descent, advance.
const STIJGING = 1901;
const REGEL = 2384;
const BREEDTE = 1233;
export const LETTERTYPE = 'Landwijzer DejaVu Sans Mono';

// `unicode` maps a CP437 code to the character that shows it.
export function maakAtlassen(unicode) {
  let breedte = 0; // of a cell, in the canvas's pixels
  let hoogte = 0;
  let atlassen = new Map(); // colour -> { doek, c, getekend: which glyphs it holds }
  // The font the glyphs are drawn in, and its ascent and line height per pixel of its size:
  // DejaVu Sans Mono, or the browser's own monospace when the font could not be had.
  let familie = `"${LETTERTYPE}"`;
  let maten = { stijging: STIJGING / 2048, regel: REGEL / 2048 };

  // Where the cell of glyph `code` lies in an atlas.
  function slot(code) {
    return [
      (code % 32) * (breedte + 2 * RAND) + RAND,
      Math.floor(code / 32) * (hoogte + 2 * RAND) + RAND,
    ];
  }

  // The atlas of `kleur` with glyph `code` in it, drawn there the first time it is asked. Each
  // glyph has a slot with a margin of RAND pixels, so what a glyph draws past its cell (the box
  // lines reach a little beyond) stays in its own slot and is cut off when the cell is copied.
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

  return {
    // Cells of `b` x `h` pixels: every glyph is drawn anew.
    maat(b, h) {
      breedte = b;
      hoogte = h;
      atlassen = new Map();
    },
    // The font could not be had: the browser's monospace, its line fitted to the cell's height.
    zonderLettertype() {
      const c = document.createElement('canvas').getContext('2d');
      c.font = '100px monospace';
      const m = c.measureText('M');
      familie = 'monospace';
      maten = {
        stijging: m.fontBoundingBoxAscent / 100,
        regel: (m.fontBoundingBoxAscent + m.fontBoundingBoxDescent) / 100,
      };
      atlassen = new Map();
    },
    // Puts glyph `code` in `kleur` into its atlas, ahead of the copies out of it.
    klaarzetten(code, kleur) {
      glyph(code, kleur);
    },
    // Copies glyph `code` in `kleur` into the cell at `x`, `y` of `ctx`.
    kopieer(ctx, code, kleur, x, y) {
      const [bx, by] = slot(code);
      ctx.drawImage(glyph(code, kleur).doek, bx, by, breedte, hoogte, x, y, breedte, hoogte);
    },
  };
}
