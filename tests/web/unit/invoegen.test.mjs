// A table that waited to be kept goes into the one another window kept meanwhile: its won rows
// enter by the rules of a new score, each row once.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { invoegen } from '../../../web/invoegen.js';

// A table as text from rows [naam, score]: names filled with blanks to 15, scores little-endian.
function tabel(...rijen) {
  return rijen
    .map(([naam, score]) => {
      const bytes = Buffer.alloc(19);
      bytes.write(naam.padEnd(15), 0, 'latin1');
      bytes.writeInt32LE(score, 15);
      return bytes.toString('latin1');
    })
    .join('');
}
const LEEG = '\0'.repeat(19);

test('the rows a waiting table won enter the kept one by the rules of a new score', () => {
  const gehouden = tabel(
    ['A', 100],
    ['P', 90],
    ['Q', 90],
    ['R', 80],
    ['S', 80],
    ['T', 80],
    ['G', 50],
    ['H', 40],
    ['I', 30],
    ['J', 20],
  );
  const gevallen = [
    {
      wat: 'a new 95 among rows of equal score',
      basis: tabel(['A', 100]),
      wachtend: tabel(['A', 100], ['Zoe', 95]),
      uit: tabel(
        ['A', 100],
        ['Zoe', 95],
        ['Q', 90],
        ['P', 90],
        ['S', 80],
        ['T', 80],
        ['R', 80],
        ['G', 50],
        ['H', 40],
        ['I', 30],
      ),
    },
    { wat: 'nothing won', basis: tabel(['A', 100]), wachtend: tabel(['A', 100]), uit: gehouden },
    {
      wat: 'a score that beats no row',
      basis: '',
      wachtend: tabel(['Kim', 20]),
      uit: gehouden,
    },
  ];
  for (const { wat, basis, wachtend, uit } of gevallen) {
    assert.equal(invoegen(gehouden, basis, wachtend), uit, wat);
  }
});

test('a short kept table reads as empty rows, and bytes past the ten records stay', () => {
  const uit = invoegen(tabel(['Bo', 30]) + '', '', tabel(['An', 40]));
  assert.equal(uit, tabel(['An', 40], ['Bo', 30]) + LEEG.repeat(8));
  const lang = tabel(...Array.from({ length: 10 }, () => ['X', 5])) + 'rest';
  assert.equal(invoegen(lang, '', tabel(['Y', 1])), lang);
});
