// The screen's words as text, for a screen reader. All of the screen's words stand in a region that
// a pupil reads at will (the twelve provinces among them); a polite live region without a name
// says what a listener needs as it comes, each change as one text (so no browser reorders it and
// no screen reader drops a part), in the order a listener needs it: the place first, then what to
// do, then the message and the rest; the right province after a miss, which the screen shows by
// colour alone, in words.
// What has not changed is not said again: a line said keeps its words until it
// goes; a part wiped from a line (the answer letter, the arrow) is no news, of a part added only
// that part is said (the answer letter not even that: the arrow's line says it); the play screen's
// panels are said when their numbers change, across the announcements between; the province frame,
// the play screen's heading (the name and maker, heard on the title) and its province list are only
// in the text to read. Lines, blocks and shades are drawing, not words, and are left out; the
// title's banner of blocks is said as the game's name. A box of lines is read as a whole, its lines
// in order, before what lies below it, so the place's box and the provinces' box beside it are not
// read as one line. A row that only scrolls (the title's maker's line) keeps the words it had, so
// it is not read out at every step.

import { maakTabelStem } from './tabelstem.js';

const NAAM = 'LANDWIJZER';
// The play screen: its list of provinces "A." to "L." at column 49 of rows 8 to 19, the names
// from column 53 (the right one marked in reverse video); the place's box and the answer's box
// at column 5 from rows 7 and 13; the panels at rows 1 to 4 and 22.
const LIJST_RIJ = 7; // counted from 0, as the rows here are
const LIJST_KOLOM = 48;
const NAAM_KOLOM = 52;
const PANEEL_RIJEN = new Set([0, 2, 3, 21]);
const PROVINCIE = /^(→ )?[A-L]\. /u;

// Box drawing, block elements and shades (U+2500 to U+259F), the NUL and the blank of code 255.
// eslint-disable-next-line no-control-regex -- the NUL is one of them
const TEKENING = /[\u2500-\u259f\u0000\u00a0]/u;
const LINKSBOVEN = new Set('╔┌╓╒');
const RECHTSBOVEN = new Set('╗┐╖╕');
const LINKSONDER = new Set('╚└╙╘');
const RECHTSONDER = new Set('╝┘╜╛');
// A word spelt with a blank between its letters, as "G O E D" and "T I J D   I S   O M" are.
const GESPATIEERD = /^\p{L}( \p{L})+$/u;

// The texts of one change as one utterance, in their order, so that no browser reorders them and
// no screen reader drops a part: a text that ends without a mark of its own gets a full stop
// before one that begins anew, so a listener hears them apart; one that goes on in small letters
// goes on the sentence that the screen broke over two rows.
export function alsEen(teksten) {
  return teksten.reduce((zin, tekst) => {
    if (!zin) return tekst;
    const verder = /[.:;,!?]$/u.test(zin) || /^\p{Ll}/u.test(tekst);
    return `${zin}${verder ? ' ' : '. '}${tekst}`;
  }, '');
}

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
  for (let r = 0; r < rijen.length; ++r) {
    const breedte = rijen[r].length;
    for (let k = 0; k < breedte; ++k) {
      if (!LINKSBOVEN.has(rijen[r][k])) continue;
      let k2 = k + 1;
      while (k2 < breedte && TEKENING.test(rijen[r][k2]) && !RECHTSBOVEN.has(rijen[r][k2])) ++k2;
      let r2 = r + 1;
      while (r2 < rijen.length && TEKENING.test(rijen[r2][k]) && !LINKSONDER.has(rijen[r2][k]))
        ++r2;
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
  for (let k = 0; k <= tekst.length; ++k) {
    if (k < tekst.length && !TEKENING.test(tekst[k])) continue;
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

// The rows of the province frame that heads every screen but the play screen, and of the
// title's banner: drawing between, words only in the frame.
const inKader = (rij) => rij.startsWith('█▒');
const isBanner = (rij) =>
  !inKader(rij) && (rij.match(/█/gu)?.length ?? 0) >= 10 && !/\p{L}/u.test(rij);

// A line of a phrase said over and over (the title's scrolling maker's line): the phrase once.
const eenmaal = (woorden) => woorden.replace(/^(.+?)(?: \1)+$/u, '$1');

// `element` the region to read, `gezegd` the live region, `unicode` CP437 to Unicode, `spelers()`
// the players of the game, `rijen` x `kolommen` the screen's size.
export function maakSpiegel(
  element,
  { unicode, gezegd, spelers, rijen: RIJEN, kolommen: KOLOMMEN },
) {
  const ruw = new Array(RIJEN).fill('');
  let gemarkeerd = ''; // the rows of the province list in reverse video, as a text
  let perRij = Array.from({ length: RIJEN }, () => []); // the lines each row gave
  const alinea = new Map(); // a line's key -> its paragraph
  const gehoord = new Map(); // a line's key -> the words a listener has of it
  const lijstStand = new Map(); // a province list row -> whether it had the arrow or the mark
  const tabel = maakTabelStem();
  let cursorStand = '';

  // Puts the lines into the region in their order: a line kept keeps its paragraph, a new one
  // gets one, a gone one is taken away.
  function bijwerken(regels) {
    let plaats = element.firstChild;
    const blijft = new Set();
    for (const { sleutel, woorden } of regels) {
      let p = alinea.get(sleutel);
      if (!p) {
        p = element.ownerDocument.createElement('p');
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

  // What of `regel` a listener is to hear now, or '' for nothing.
  function teZeggen(regel, speelscherm, markering) {
    const { sleutel, r } = regel;
    let { woorden } = regel;
    if (inKader(ruw[r]) && !regel.doos) return '';
    if (speelscherm && r === 0) return ''; // the game's name and maker, heard on the title
    if (speelscherm && PROVINCIE.test(woorden) && r >= LIJST_RIJ && r < LIJST_RIJ + 12) {
      const pijl = woorden.startsWith('→');
      const juist = markering[r - LIJST_RIJ] === '1';
      const was = lijstStand.get(r) ?? '';
      const stand = `${pijl ? 'p' : ''}${juist ? 'j' : ''}`;
      lijstStand.set(r, stand);
      if (pijl && !was.includes('p')) return woorden;
      // The mark beside the arrow is the letter chosen: no news.
      if (juist && !pijl && !was.includes('j')) return `Het goede antwoord: ${woorden}`;
      return '';
    }
    if (speelscherm && sleutel.startsWith('paneel') && spelers() === 1)
      woorden = woorden.replace(/^SCORE 2 : -?\d+ ?/u, '');
    const oud = gehoord.get(sleutel);
    gehoord.set(sleutel, woorden);
    if (!woorden || oud === woorden) return '';
    if (oud?.includes(woorden)) return ''; // a part wiped
    if (oud && woorden.startsWith(oud)) {
      // The letter typed beside the question's prompt: the arrow's line says it with its province.
      return speelscherm && rang(regel, true) === 1 ? '' : woorden.slice(oud.length).trim();
    }
    return woorden;
  }

  // The listener's order: the place's box, the answer's box, the provinces chosen and right and
  // the message, then the screen's.
  const rang = ({ doos, r }, speelscherm) => {
    if (!speelscherm) return 0;
    if (doos?.k === 4 && doos.r === 6) return 0;
    if (doos?.k === 4 && doos.r === 12) return 1;
    if (doos?.r === 6 || r === 17) return 2;
    return 3;
  };

  function zeg(regels, speelscherm, markering, cursor) {
    const nu = new Set(regels.map(({ sleutel }) => sleutel));
    const nieuws = regels
      .map((regel) => ({ regel, tekst: teZeggen(regel, speelscherm, markering) }))
      .filter(({ tekst }) => tekst)
      .sort((a, b) => rang(a.regel, speelscherm) - rang(b.regel, speelscherm))
      .map(({ tekst }) => tekst);
    const teksten = tabel.zeg(regels, cursor) ?? nieuws;
    // A line gone is forgotten, so that it is said when it comes again; the play screen's panels
    // are remembered while other screens come between.
    for (const sleutel of gehoord.keys()) {
      if (!nu.has(sleutel) && !sleutel.startsWith('paneel')) gehoord.delete(sleutel);
    }
    if (!speelscherm) lijstStand.clear();
    if (!teksten.length) return;
    const p = gezegd.ownerDocument.createElement('p');
    p.textContent = alsEen(teksten);
    gezegd.replaceChildren(p);
  }

  return {
    // The game's cells, three bytes each (code, foreground, background), as the screen gets them.
    // The cursor (its row from 1, and whether it shows) tells the row of the table whose name
    // is asked.
    toon(cellen, rij, kolom, zichtbaar) {
      const rijen = [];
      const cursor = { rij, zichtbaar };
      let veranderd = `${rij},${zichtbaar}` !== cursorStand;
      cursorStand = `${rij},${zichtbaar}`;
      for (let r = 0; r < RIJEN; ++r) {
        let rij = '';
        for (let k = 0; k < KOLOMMEN; ++k) rij += unicode[cellen[(r * KOLOMMEN + k) * 3]];
        rijen.push(rij);
        veranderd ||= rij !== ruw[r];
      }
      const speelscherm = rijen[LIJST_RIJ].slice(LIJST_KOLOM, LIJST_KOLOM + 2) === 'A.';
      let markering = '';
      for (let i = 0; i < 12 && speelscherm; ++i)
        markering += cellen[((LIJST_RIJ + i) * KOLOMMEN + NAAM_KOLOM) * 3 + 2] === 7 ? '1' : '0';
      veranderd ||= markering !== gemarkeerd;
      if (!veranderd) return;
      gemarkeerd = markering;
      const alleDozen = dozen(rijen);
      let banner = false;
      const nieuw = rijen.map((rij, r) => {
        if (rij === ruw[r] || gedraaid(ruw[r], rij)) return perRij[r];
        if (isBanner(rij)) {
          if (banner) return [];
          banner = true;
          return [{ sleutel: 'banner', woorden: NAAM, orde: [r, 0, r], r }];
        }
        // The pieces of one row in one box (or outside every box) are one line.
        const lijnen = new Map();
        for (const { woorden, doos, kolom } of stukken(rij, r, alleDozen)) {
          const paneel = speelscherm && PANEEL_RIJEN.has(r) ? 'paneel ' : '';
          const sleutel = paneel + (doos ? `${doos.r},${doos.k}/${r}` : `${r}`);
          const lijn = lijnen.get(sleutel);
          if (lijn) lijn.woorden += ` ${woorden}`;
          else
            lijnen.set(sleutel, {
              sleutel,
              woorden,
              doos,
              r,
              orde: doos ? [doos.r, doos.k, r] : [r, kolom, r],
            });
        }
        return [...lijnen.values()].map((lijn) => ({ ...lijn, woorden: eenmaal(lijn.woorden) }));
      });
      rijen.forEach((rij, r) => {
        ruw[r] = rij;
      });
      perRij = nieuw;
      const volgorde = (a, b) =>
        a.orde[0] - b.orde[0] || a.orde[1] - b.orde[1] || a.orde[2] - b.orde[2];
      const regels = nieuw.flat().sort(volgorde);
      bijwerken(regels);
      zeg(regels, speelscherm, markering, cursor);
    },
  };
}
