// The screen's words as text, for a screen reader: a live region that holds what the game's cells
// say, so that what changes (the place asked, GOED or FOUT, the score, a name being typed) is read
// out as it comes. Lines, blocks and shades are drawing, not words, and are left out. A box of
// lines is read as a whole, its lines in order, before what lies below it, so the place's box and
// the provinces' box beside it are not read as one line. A row that only scrolls (the title's
// maker's line) keeps the words it had, so it is not read out at every step.

const RIJEN = 25;
const KOLOMMEN = 80;

// Box drawing, block elements and shades (U+2500 to U+259F), the NUL and the blank of code 255.
// eslint-disable-next-line no-control-regex -- the NUL is one of them
const TEKENING = /[\u2500-\u259f\u0000\u00a0]/u;
const LINKSBOVEN = new Set('╔┌╓╒');
const RECHTSBOVEN = new Set('╗┐╖╕');
const LINKSONDER = new Set('╚└╙╘');
const RECHTSONDER = new Set('╝┘╜╛');
// A word spelt with a blank between its letters, as "G O E D" and "T I J D   I S   O M" are.
const GESPATIEERD = /^\p{L}( \p{L})+$/u;

// The words of a piece of text: letter-spaced words joined, blanks between words one.
export function woordenVan(stuk) {
  return stuk
    .trim()
    .split(/ {2,}/u)
    .map((deel) => (GESPATIEERD.test(deel) ? deel.replaceAll(' ', '') : deel))
    .join(' ')
    .replace(/ +/gu, ' ');
}

// Whether `nieuw` is `oud` turned round by some columns: a row that scrolls.
const gedraaid = (oud, nieuw) =>
  oud !== nieuw && oud.length === nieuw.length && (oud + oud).includes(nieuw);

// The boxes of lines on the screen: their corners' rows and columns.
function dozen(rijen) {
  const gevonden = [];
  for (let r = 0; r < RIJEN; ++r) {
    for (let k = 0; k < KOLOMMEN; ++k) {
      if (!LINKSBOVEN.has(rijen[r][k])) continue;
      let k2 = k + 1;
      while (k2 < KOLOMMEN && TEKENING.test(rijen[r][k2]) && !RECHTSBOVEN.has(rijen[r][k2])) ++k2;
      let r2 = r + 1;
      while (r2 < RIJEN && TEKENING.test(rijen[r2][k]) && !LINKSONDER.has(rijen[r2][k])) ++r2;
      if (
        RECHTSBOVEN.has(rijen[r][k2]) &&
        LINKSONDER.has(rijen[r2]?.[k]) &&
        RECHTSONDER.has(rijen[r2][k2])
      ) {
        gevonden.push({ r, k, r2, k2 });
      }
    }
  }
  return gevonden;
}

// The pieces of text of row `r`, each with the box it lies in (the innermost) or none: the words
// between two pieces of drawing. An arrow of a double line ("════>") is read as an arrow.
function stukken(rij, r, alleDozen) {
  const gevonden = [];
  const tekst = rij.replace(/[═─]+>/gu, (pijl) => '→'.padStart(pijl.length));
  let begin = 0;
  for (let k = 0; k <= KOLOMMEN; ++k) {
    if (k < KOLOMMEN && !TEKENING.test(tekst[k])) continue;
    const woorden = woordenVan(tekst.slice(begin, k));
    if (woorden) {
      const doos = alleDozen
        .filter((d) => d.r < r && r < d.r2 && d.k < begin && k <= d.k2)
        .sort((a, b) => (a.r2 - a.r) * (a.k2 - a.k) - (b.r2 - b.r) * (b.k2 - b.k))[0];
      gevonden.push({ woorden, doos, kolom: begin });
    }
    begin = k + 1;
  }
  return gevonden;
}

export function maakSpiegel(element, { unicode }) {
  const ruw = new Array(RIJEN).fill('');
  let perRij = Array.from({ length: RIJEN }, () => []); // the lines each row gave
  const alinea = new Map(); // a line's key -> its paragraph

  // Puts the lines into the region in their order: a line kept keeps its paragraph (and is read
  // out again only when its words change), a new one gets one, a gone one is taken away.
  function bijwerken(regels) {
    let plaats = element.firstChild;
    const blijft = new Set();
    for (const { sleutel, woorden } of regels) {
      let p = alinea.get(sleutel);
      if (!p) {
        p = document.createElement('p');
        alinea.set(sleutel, p);
      }
      if (p.textContent !== woorden) p.textContent = woorden;
      if (p === plaats) plaats = plaats.nextSibling;
      else element.insertBefore(p, plaats);
      blijft.add(sleutel);
    }
    for (const [sleutel, p] of alinea) {
      if (blijft.has(sleutel)) continue;
      p.remove();
      alinea.delete(sleutel);
    }
  }

  return {
    // The game's cells, three bytes each (code, foreground, background), as the screen gets them.
    toon(cellen) {
      const rijen = [];
      let veranderd = false;
      for (let r = 0; r < RIJEN; ++r) {
        let rij = '';
        for (let k = 0; k < KOLOMMEN; ++k) rij += unicode[cellen[(r * KOLOMMEN + k) * 3]];
        rijen.push(rij);
        veranderd ||= rij !== ruw[r];
      }
      if (!veranderd) return;
      const alleDozen = dozen(rijen);
      const nieuw = rijen.map((rij, r) => {
        if (gedraaid(ruw[r], rij)) return perRij[r];
        // The pieces of one row in one box (or outside every box) are one line.
        const lijnen = new Map();
        for (const { woorden, doos, kolom } of stukken(rij, r, alleDozen)) {
          const sleutel = doos ? `${doos.r},${doos.k}/${r}` : `${r}`;
          const lijn = lijnen.get(sleutel);
          if (lijn) lijn.woorden += ` ${woorden}`;
          else
            lijnen.set(sleutel, {
              sleutel,
              woorden,
              orde: doos ? [doos.r, doos.k, r] : [r, kolom, r],
            });
        }
        return [...lijnen.values()];
      });
      rijen.forEach((rij, r) => {
        ruw[r] = rij;
      });
      perRij = nieuw;
      const volgorde = (a, b) =>
        a.orde[0] - b.orde[0] || a.orde[1] - b.orde[1] || a.orde[2] - b.orde[2];
      bijwerken(nieuw.flat().sort(volgorde));
    },
  };
}
