// The screen's words as text for a screen reader, under Node with a stand-in document: the words
// of a piece of the screen, the lines in the order a reader takes them, and what a listener hears
// as the screen changes.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { alsEen, maakSpiegel, woordenVan } from '../../../web/spiegel.js';
import { nepElement } from './nep_venster.mjs';

test('a piece of text is read as its words: letter-spaced words joined, one blank between', () => {
  const gevallen = [
    { stuk: 'Kies de provincie:', woorden: 'Kies de provincie:' },
    { stuk: '   Kies de provincie:   ', woorden: 'Kies de provincie:' },
    { stuk: 'G O E D', woorden: 'GOED' },
    { stuk: 'F O U T', woorden: 'FOUT' },
    { stuk: 'T I J D   I S   O M', woorden: 'TIJD IS OM' },
    { stuk: 'SCORE 1 :    12     SCORE 2 :   0', woorden: 'SCORE 1 : 12 SCORE 2 : 0' },
    { stuk: 'A. Groningen', woorden: 'A. Groningen' },
    // digits with blanks between are numbers, not a letter-spaced word
    { stuk: '1 2', woorden: '1 2' },
    { stuk: '     ', woorden: '' },
  ];
  for (const { stuk, woorden } of gevallen) assert.equal(woordenVan(stuk), woorden, stuk);
});

test('the texts of one change are one utterance: apart where a line ends, one where a sentence goes on', () => {
  const gevallen = [
    { teksten: ['Breda'], zegt: 'Breda' },
    { teksten: ['Breda', 'Kies de provincie:'], zegt: 'Breda. Kies de provincie:' },
    { teksten: ['Kies de provincie:', 'SCORE 1 : 0'], zegt: 'Kies de provincie: SCORE 1 : 0' },
    { teksten: ['1. 1 SPELER', '2. 2 SPELERS'], zegt: '1. 1 SPELER. 2. 2 SPELERS' },
    // a sentence that the screen broke over two rows
    {
      teksten: ['Kies de provincie waarin de aangegeven', 'plaats ligt.', 'Druk op de spatiebalk'],
      zegt: 'Kies de provincie waarin de aangegeven plaats ligt. Druk op de spatiebalk',
    },
  ];
  for (const { teksten, zegt } of gevallen)
    assert.equal(alsEen(teksten), zegt, teksten.join(' / '));
});

// Code page 437 as far as the screens here need it: ASCII, the single and double box lines and
// the light shade.
const unicode = Array.from({ length: 256 }, (_, code) => String.fromCharCode(code));
Object.assign(unicode, { 179: '│', 191: '┐', 192: '└', 196: '─', 217: '┘', 218: '┌' });
Object.assign(unicode, { 186: '║', 187: '╗', 188: '╝', 200: '╚', 201: '╔', 205: '═', 176: '░' });

// The 80 x 25 cells of a screen, three bytes each, with `teksten` ({ rij, kolom, tekst }, from 1)
// written in grey on black, or black on grey with `omgekeerd`.
function scherm(...teksten) {
  const cellen = new Uint8Array(80 * 25 * 3);
  for (let i = 0; i < 80 * 25; ++i) cellen.set([0x20, 7, 0], i * 3);
  for (const { rij, kolom, tekst, omgekeerd } of teksten) {
    [...tekst].forEach((teken, i) => {
      const cel = ((rij - 1) * 80 + kolom - 1 + i) * 3;
      cellen.set([unicode.indexOf(teken), ...(omgekeerd ? [0, 7] : [7, 0])], cel);
    });
  }
  return cellen;
}

function opzet() {
  const tekst = nepElement();
  const gezegd = nepElement();
  const spiegel = maakSpiegel(tekst, {
    unicode,
    gezegd,
    spelers: () => 1,
    rijen: 25,
    kolommen: 80,
  });
  return { tekst, gezegd, spiegel };
}

// Two boxes side by side, and a line below them.
const dozen = [
  { rij: 2, kolom: 1, tekst: '┌────┐' },
  { rij: 3, kolom: 1, tekst: '│Een │' },
  { rij: 4, kolom: 1, tekst: '│Twee│' },
  { rij: 5, kolom: 1, tekst: '└────┘' },
  { rij: 2, kolom: 20, tekst: '┌────┐' },
  { rij: 3, kolom: 20, tekst: '│Drie│' },
  { rij: 4, kolom: 20, tekst: '│Vier│' },
  { rij: 5, kolom: 20, tekst: '└────┘' },
  { rij: 7, kolom: 1, tekst: 'Onder' },
];

test('a box is read whole, its lines in order, before the box beside it and what lies below', () => {
  const { tekst, gezegd, spiegel } = opzet();
  spiegel.toon(scherm(...dozen));
  assert.deepEqual(tekst.teksten(), ['Een', 'Twee', 'Drie', 'Vier', 'Onder']);
  assert.deepEqual(gezegd.teksten(), ['Een. Twee. Drie. Vier. Onder'], 'one text, in that order');
});

test('a listener hears what is new: a part added alone, a part wiped and a line kept not', () => {
  const { tekst, gezegd, spiegel } = opzet();
  const stappen = [
    { wat: 'the first screen', regels: [{ rij: 7, kolom: 1, tekst: 'Onder' }], zegt: ['Onder'] },
    {
      wat: 'a part added',
      regels: [{ rij: 7, kolom: 1, tekst: 'Onder  G O E D' }],
      leest: ['Onder GOED'],
      zegt: ['GOED'],
    },
    {
      wat: 'the part wiped: no news',
      regels: [{ rij: 7, kolom: 1, tekst: 'Onder' }],
      leest: ['Onder'],
      zegt: ['GOED'],
    },
    {
      wat: 'a new line beside a kept one',
      regels: [
        { rij: 7, kolom: 1, tekst: 'Onder' },
        { rij: 9, kolom: 1, tekst: 'Druk op een toets' },
      ],
      leest: ['Onder', 'Druk op een toets'],
      zegt: ['Druk op een toets'],
    },
    {
      wat: 'the same screen again',
      regels: [
        { rij: 7, kolom: 1, tekst: 'Onder' },
        { rij: 9, kolom: 1, tekst: 'Druk op een toets' },
      ],
      leest: ['Onder', 'Druk op een toets'],
      zegt: ['Druk op een toets'],
    },
    { wat: 'a line gone', regels: [], leest: [], zegt: ['Druk op een toets'] },
    {
      wat: 'and come again: said again',
      regels: [{ rij: 7, kolom: 1, tekst: 'Onder' }],
      zegt: ['Onder'],
    },
  ];
  for (const { wat, regels, leest, zegt } of stappen) {
    spiegel.toon(scherm(...regels));
    assert.deepEqual(tekst.teksten(), leest ?? zegt, `${wat}: the text to read`);
    assert.deepEqual(gezegd.teksten(), zegt, `${wat}: what is said`);
  }
});

test('a row that only scrolls keeps its words and is not said again', () => {
  const { tekst, gezegd, spiegel } = opzet();
  const rij = 'Een spel van de maker  '.padEnd(80, ' ');
  spiegel.toon(scherm({ rij: 24, kolom: 1, tekst: rij }));
  assert.deepEqual(gezegd.teksten(), ['Een spel van de maker']);
  for (let stap = 1; stap <= 3; ++stap) {
    spiegel.toon(scherm({ rij: 24, kolom: 1, tekst: rij.slice(stap) + rij.slice(0, stap) }));
    assert.deepEqual(tekst.teksten(), ['Een spel van de maker'], `step ${stap}`);
    assert.deepEqual(gezegd.teksten(), ['Een spel van de maker'], `step ${stap}`);
  }
});

// A box of double lines from row `rij`, column `kolom`, `breed` x `hoog` cells in all.
const kader = (rij, kolom, breed, hoog) => [
  { rij, kolom, tekst: `╔${'═'.repeat(breed - 2)}╗` },
  ...Array.from({ length: hoog - 2 }, (_, i) => [
    { rij: rij + 1 + i, kolom, tekst: '║' },
    { rij: rij + 1 + i, kolom: kolom + breed - 1, tekst: '║' },
  ]).flat(),
  { rij: rij + hoog - 1, kolom, tekst: `╚${'═'.repeat(breed - 2)}╝` },
];

const PROVINCIES = 'Groningen Friesland Drenthe Overijssel Gelderland Utrecht Noord-Holland'
  .split(' ')
  .concat(['Zuid-Holland', 'Zeeland', 'Noord-Brabant', 'Limburg', 'Flevoland']);

// The play screen as the game draws it: the panels at rows 1 to 4 and 22, the place's box at row
// 7, the answer's box at row 13, the message at row 18 and the provinces' box at column 40, the
// letters at column 49, the names at 53; `pijl` the letter the arrow points at, `juist` the one
// marked in reverse video, `letter` the answer typed.
function speelscherm({ plaats, letter = '', pijl, juist, melding = '', score = 0, fouten = 0 }) {
  const lijst = PROVINCIES.map((naam, i) => {
    const l = String.fromCharCode(65 + i);
    return [
      { rij: 8 + i, kolom: 49, tekst: `${l}.` },
      { rij: 8 + i, kolom: 53, tekst: naam, omgekeerd: l === juist },
      ...(l === pijl ? [{ rij: 8 + i, kolom: 42, tekst: '═════>' }] : []),
    ];
  });
  return scherm(
    { rij: 1, kolom: 2, tekst: 'LANDWIJZER' },
    { rij: 1, kolom: 68, tekst: 'ZOR Software' },
    ...kader(2, 1, 80, 4),
    { rij: 3, kolom: 5, tekst: `SCORE 1 : ${String(score).padStart(6)}` },
    { rij: 3, kolom: 53, tekst: 'NIVEAU        :      1' },
    { rij: 4, kolom: 5, tekst: 'SCORE 2 :      0' },
    { rij: 4, kolom: 53, tekst: 'HOOGSTE SCORE :      0' },
    ...kader(7, 5, 30, 5),
    { rij: 9, kolom: 15, tekst: plaats },
    ...kader(13, 5, 30, 3),
    { rij: 14, kolom: 9, tekst: `Kies de provincie:   ${letter}` },
    ...kader(7, 40, 36, 14),
    ...lijst.flat(),
    { rij: 18, kolom: 16, tekst: melding },
    ...kader(21, 1, 80, 3),
    { rij: 22, kolom: 5, tekst: 'Speler 1' },
    { rij: 22, kolom: 66, tekst: `Fouten: ${fouten}` },
  );
}

// The announcement between two turns.
const aankondiging = () =>
  scherm(
    { rij: 14, kolom: 30, tekst: 'SPELER  1' },
    { rij: 16, kolom: 30, tekst: 'NIVEAU 1' },
    { rij: 24, kolom: 30, tekst: 'Druk op de spatiebalk' },
  );

test('a turn by ear: the place first, the right province after a miss, a score only when it changes', () => {
  const { gezegd, spiegel } = opzet();
  const stappen = [
    {
      wat: 'the first question',
      cellen: speelscherm({ plaats: 'Breda' }),
      zegt: 'Breda. Kies de provincie: SCORE 1 : 0 NIVEAU : 1. HOOGSTE SCORE : 0. Speler 1 Fouten: 0',
    },
    {
      wat: 'a wrong letter: the province chosen, the right one, FOUT and the count, in one',
      cellen: speelscherm({
        plaats: 'Breda',
        letter: 'A',
        pijl: 'A',
        juist: 'J',
        melding: 'F O U T',
        fouten: 1,
      }),
      zegt: '→ A. Groningen. Het goede antwoord: J. Noord-Brabant. FOUT. Speler 1 Fouten: 1',
    },
    {
      wat: 'the next turn',
      cellen: aankondiging(),
      zegt: 'SPELER 1. NIVEAU 1. Druk op de spatiebalk',
    },
    {
      wat: 'its question: the scores, unchanged, not again',
      cellen: speelscherm({ plaats: 'Ede', fouten: 1 }),
      zegt: 'Ede. Kies de provincie:',
    },
    {
      wat: 'the right letter: its province, GOED and the new score',
      cellen: speelscherm({
        plaats: 'Ede',
        letter: 'E',
        pijl: 'E',
        juist: 'E',
        melding: 'G O E D',
        score: 10,
        fouten: 1,
      }),
      zegt: '→ E. Gelderland. GOED. SCORE 1 : 10 NIVEAU : 1',
    },
  ];
  for (const { wat, cellen, zegt } of stappen) {
    spiegel.toon(cellen, 1, 1, false);
    assert.deepEqual(gezegd.teksten(), [zegt], wat);
  }
});

// The table of high scores at rows 10 to 21, `namen` its rows' names with their scores, and
// `onder` at row 25.
function tabel(rijen, onder) {
  return scherm(
    { rij: 8, kolom: 20, tekst: '░'.repeat(42) },
    { rij: 10, kolom: 30, tekst: 'HOOGSTE SCORES' },
    ...rijen.map(([naam, score], i) => ({
      rij: 12 + i,
      kolom: 23,
      tekst: `${String(i + 1).padStart(3)}.  ${naam.padEnd(15)}        ${String(score).padStart(4)}`,
    })),
    { rij: 25, kolom: 30, tekst: onder },
  );
}

test('the table by ear: the row asked and the best before the question, the name, then all of it', () => {
  const { gezegd, spiegel } = opzet();
  const rijen = (naam) => [['Anneke', 30], [naam, 20], ...Array(8).fill(['', 0])];
  const stappen = [
    {
      wat: 'the game over',
      cellen: scherm(
        { rij: 14, kolom: 30, tekst: 'SPELER  1' },
        { rij: 16, kolom: 30, tekst: 'UW SPEL IS AFGELOPEN' },
      ),
      cursor: [1, 1, false],
      zegt: 'SPELER 1. UW SPEL IS AFGELOPEN',
    },
    {
      wat: 'the table drawn, before the name is asked: not yet',
      cellen: tabel(rijen(''), 'Voer uw naam in'),
      cursor: [1, 1, false],
      zegt: null,
    },
    {
      wat: 'the name asked at row 2',
      cellen: tabel(rijen(''), 'Voer uw naam in'),
      cursor: [13, 30, true],
      zegt: 'HOOGSTE SCORES. 2. 20. 1. Anneke 30. Voer uw naam in',
    },
    {
      wat: 'a letter typed',
      cellen: tabel(rijen('R'), 'Voer uw naam in'),
      cursor: [13, 31, true],
      zegt: '2. R 20',
    },
    {
      wat: 'the name in: the whole table',
      cellen: tabel(rijen('Ria'), 'Druk op de spatiebalk'),
      cursor: [1, 1, false],
      zegt: `HOOGSTE SCORES. 1. Anneke 30. 2. Ria 20. ${[3, 4, 5, 6, 7, 8, 9, 10].map((n) => `${n}. 0`).join('. ')}. Druk op de spatiebalk`,
    },
    {
      wat: 'and not again while it waits',
      cellen: tabel(rijen('Ria'), 'Druk op de spatiebalk'),
      cursor: [25, 30, false],
      zegt: null,
    },
  ];
  let vorige = null;
  for (const { wat, cellen, cursor, zegt } of stappen) {
    const was = gezegd.kinderen[0];
    spiegel.toon(cellen, ...cursor);
    vorige = zegt ?? vorige;
    assert.deepEqual(gezegd.teksten(), [vorige], wat);
    // Nothing new: the text in the region is the one that was there, not the same said again.
    if (zegt === null) assert.equal(gezegd.kinderen[0], was, `${wat}: nothing said`);
  }
});
