// For the page's checks in a browser and the bench: what the screen shows, as tmux shows a
// terminal, read from what the canvas holds, not from what the game asked.

// The reading of the canvas's cells `getoond` (three bytes each) and its cursor `cursor`, in
// `rijen` x `kolommen`, with `unicode` mapping a CP437 code to its character.
export function leesScherm({ getoond, cursor, unicode, rijen, kolommen }) {
  return {
    // The rows as text.
    rijen() {
      const tekst = [];
      for (let r = 0; r < rijen; ++r) {
        let rij = '';
        for (let k = 0; k < kolommen; ++k) rij += unicode[getoond[(r * kolommen + k) * 3]];
        tekst.push(rij);
      }
      return tekst;
    },
    // A cell, by row and column from 1.
    cel(rij, kolom) {
      const i = ((rij - 1) * kolommen + (kolom - 1)) * 3;
      return { teken: getoond[i], voorgrond: getoond[i + 1], achtergrond: getoond[i + 2] };
    },
    cursor: () => ({ rij: cursor.rij, kolom: cursor.kolom, zichtbaar: cursor.zichtbaar }),
  };
}

// The page's probe, window.landwijzer: the screen's reading, when it last drew and how often,
// the page's clock, and the key code the page makes of a keydown's fields.
export function zetProef({ scherm, klok, toetsen }) {
  window.landwijzer = {
    rijen: scherm.rijen,
    cel: scherm.cel,
    cursor: scherm.cursor,
    laatsteBeeld: scherm.laatsteBeeld,
    beelden: scherm.beelden,
    nu: klok.nu,
    toetsCode: toetsen.code,
  };
}
