// The words of a piece of the screen, as the page's text for a screen reader gives them.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { woordenVan } from '../../../web/spiegel.js';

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
