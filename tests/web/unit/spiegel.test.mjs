// The screen's words as text for a screen reader, under Node with a stand-in document: the words
// of a piece of the screen, the lines in the order a reader takes them, and what a listener hears
// as the screen changes.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { maakSpiegel, woordenVan } from '../../../web/spiegel.js';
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

// Code page 437 as far as the screens here need it: ASCII and the single box lines.
const unicode = Array.from({ length: 256 }, (_, code) => String.fromCharCode(code));
Object.assign(unicode, { 179: '│', 191: '┐', 192: '└', 196: '─', 217: '┘', 218: '┌' });

// The 80 x 25 cells of a screen, three bytes each, with `teksten` ({ rij, kolom, tekst }, from 1)
// written in grey on black.
function scherm(...teksten) {
  const cellen = new Uint8Array(80 * 25 * 3);
  for (let i = 0; i < 80 * 25; ++i) cellen.set([0x20, 7, 0], i * 3);
  for (const { rij, kolom, tekst } of teksten) {
    [...tekst].forEach((teken, i) => {
      cellen[((rij - 1) * 80 + kolom - 1 + i) * 3] = unicode.indexOf(teken);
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
  const volgorde = ['Een', 'Twee', 'Drie', 'Vier', 'Onder'];
  assert.deepEqual(tekst.teksten(), volgorde);
  assert.deepEqual(gezegd.teksten(), volgorde);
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
