// For the page's checks in a browser and the bench: what the screen shows, as tmux shows a
// terminal, read from what the canvas holds, not from what the game asked.

// The reading of what the screen `scherm` holds (its getoond(): the cells, three bytes each, and
// the cursor), in `rijen` x `kolommen`, with `unicode` mapping a CP437 code to its character.
export function leesScherm({ scherm, unicode, rijen, kolommen }) {
  return {
    // The rows as text.
    rijen() {
      const { cellen } = scherm.getoond();
      const tekst = [];
      for (let r = 0; r < rijen; ++r) {
        let rij = '';
        for (let k = 0; k < kolommen; ++k) rij += unicode[cellen[(r * kolommen + k) * 3]];
        tekst.push(rij);
      }
      return tekst;
    },
    // A cell, by row and column from 1.
    cel(rij, kolom) {
      const { cellen } = scherm.getoond();
      const i = ((rij - 1) * kolommen + (kolom - 1)) * 3;
      return { teken: cellen[i], voorgrond: cellen[i + 1], achtergrond: cellen[i + 2] };
    },
    cursor: () => scherm.getoond().cursor,
  };
}

// The page's probe, window.landwijzer: the screen's reading, when it last drew and how often,
// the page's clock, and the key code the page makes of a keydown's fields.
export function maakProef({ scherm, klok, toetsen, unicode, rijen, kolommen }) {
  return {
    ...leesScherm({ scherm, unicode, rijen, kolommen }),
    laatsteBeeld: scherm.laatsteBeeld,
    beelden: scherm.beelden,
    nu: klok.nu,
    toetsCode: toetsen.code,
  };
}
