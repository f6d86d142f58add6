// The rows of a LANDWIJ.HS as the page shows them before a loaded file replaces them, and the
// page's layout of the file beside the game's.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { NAAM_LENGTE, rijenVan } from '../../../web/opslag.js';

// CP437 as far as the cases need it: ASCII, and é at 130.
const unicode = Array.from({ length: 256 }, (_, code) => String.fromCharCode(code));
unicode[130] = 'é';

// A record: the name's bytes filled with `vulling` to 15, then the score, 32 bits, least
// significant byte first.
function record(naam, score, vulling = 0x20) {
  const bytes = new Uint8Array(19).fill(vulling, 0, 15);
  bytes.set(naam, 0);
  new DataView(bytes.buffer).setInt32(15, score, true);
  return bytes;
}
const ascii = (tekst) => [...tekst].map((teken) => teken.charCodeAt(0));
const bestand = (...records) => Uint8Array.from(records.flatMap((r) => [...r]));
const leeg = () => record([], 0, 0);

test('the played rows of a table: name without its filling, score as the game reads it', () => {
  const gevallen = [
    { wat: 'an empty file', bytes: new Uint8Array(0), rijen: [] },
    {
      wat: 'two rows and eight never played',
      bytes: bestand(
        record(ascii('Anne'), 1200),
        record(ascii('Bram'), 70),
        ...Array.from({ length: 8 }, leeg),
      ),
      rijen: [
        { naam: 'Anne', score: 1200 },
        { naam: 'Bram', score: 70 },
      ],
    },
    {
      wat: 'a name of the full 15 bytes, and a name in CP437',
      bytes: bestand(record(ascii('Annemarie Smits'), 5), record([0x52, 0x65, 0x6e, 130], 4)),
      rijen: [
        { naam: 'Annemarie Smits', score: 5 },
        { naam: 'René', score: 4 },
      ],
    },
    {
      wat: 'scores of four bytes, negative ones too',
      bytes: bestand(record(ascii('A'), 70000), record(ascii('B'), -3)),
      rijen: [
        { naam: 'A', score: 70000 },
        { naam: 'B', score: -3 },
      ],
    },
    {
      wat: 'a played row with a score of 0 and a blank name',
      bytes: bestand(record([], 0), record(ascii('C'), 0)),
      rijen: [
        { naam: '', score: 0 },
        { naam: 'C', score: 0 },
      ],
    },
    {
      wat: 'a record cut short at the end is none',
      bytes: bestand(record(ascii('D'), 9)).subarray(0, 18),
      rijen: [],
    },
    {
      wat: 'what lies past the ten records is no row',
      bytes: bestand(...Array.from({ length: 10 }, leeg), record(ascii('E'), 1)),
      rijen: [],
    },
  ];
  for (const { wat, bytes, rijen } of gevallen)
    assert.deepEqual(rijenVan(bytes, unicode), rijen, wat);
});

test("the page's name length in a record is the game's", () => {
  const kop = readFileSync(new URL('../../../highscore/score_bestand.h', import.meta.url), 'utf8');
  const [, spel] = kop.match(/\bkNaamLengte\s*=\s*(\d+)\s*;/) ?? [];
  assert.equal(NAAM_LENGTE, 15);
  assert.equal(Number(spel), NAAM_LENGTE, 'highscore/score_bestand.h');
});
