// The screen's words as text, for a screen reader: one paragraph per row of the game's cells,
// in a live region, so that what changes (the place asked, GOED or FOUT, the score, a name being
// typed) is read out as it comes. Lines, blocks and shades are drawing, not words, and are left
// out; a row that only scrolls (the title's maker's line) keeps the words it had, so it is not
// read out at every step.

const RIJEN = 25;
const KOLOMMEN = 80;

// Box drawing, block elements and shades (U+2500 to U+259F), the NUL and the blank of code 255.
const TEKENING = /[\u2500-\u259f\u0000\u00a0]/gu;
// A word spelt with a blank between its letters, as "G O E D" and "T I J D   I S   O M" are.
const GESPATIEERD = /^\p{L}( \p{L})+$/u;

// The words of one row: drawing gone, letter-spaced words joined, blanks between words one.
export function woordenVan(rij) {
  return rij.replace(TEKENING, ' ').trim().split(/ {2,}/u)
    .map((deel) => (GESPATIEERD.test(deel) ? deel.replaceAll(' ', '') : deel))
    .join(' ').replace(/ +/gu, ' ');
}

// Whether `nieuw` is `oud` turned round by some columns: a row that scrolls.
const gedraaid = (oud, nieuw) => oud !== nieuw && oud.length === nieuw.length && (oud + oud).includes(nieuw);

export function maakSpiegel(element, { unicode }) {
  const alinea = [];
  const ruw = new Array(RIJEN).fill('');
  for (let r = 0; r < RIJEN; ++r) {
    alinea.push(element.appendChild(document.createElement('p')));
  }

  return {
    // The game's cells, three bytes each (code, foreground, background), as the screen gets them.
    toon(cellen) {
      for (let r = 0; r < RIJEN; ++r) {
        let rij = '';
        for (let k = 0; k < KOLOMMEN; ++k) rij += unicode[cellen[(r * KOLOMMEN + k) * 3]];
        if (rij === ruw[r]) continue;
        const scrollt = gedraaid(ruw[r], rij);
        ruw[r] = rij;
        if (scrollt) continue;
        const woorden = woordenVan(rij);
        if (alinea[r].textContent !== woorden) alinea[r].textContent = woorden;
      }
    },
  };
}
