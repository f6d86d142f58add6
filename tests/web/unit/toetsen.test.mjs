// The page's keys under Node without a browser: which question a keydown puts to the game, for
// Alt and for the characters that Option on a Mac and AltGr make with it.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { toetsCode } from '../../../web/toetsen.js';

// The game's answers for the keys asked here, as the PC has them: Alt with C, Q, 2 and the minus
// (NUL and their scan codes), the CP437 codes of ç, Ç and é, and a character CP437 lacks, which
// counts as a key and types nothing.
const spel = {
  alt: (teken) =>
    ({ C: 256 + 0x2e, Q: 256 + 0x10, 2: 256 + 0x79, '-': 256 + 0x82 })[
      String.fromCharCode(teken)
    ] ?? -1,
  teken: (punt) => ({ 0xe7: 0x87, 0xc7: 0x80, 0xe9: 0x82 })[punt] ?? 256,
  naam: () => -1,
};

const gevallen = [
  // Option on a Mac: the character it makes with the key is typed.
  { wat: 'Option+c', key: 'ç', code: 'KeyC', altKey: true, verwacht: [0x87] },
  { wat: 'Option+Shift+c', key: 'Ç', code: 'KeyC', altKey: true, shiftKey: true, verwacht: [0x80] },
  { wat: 'Option+2 (™, not in CP437)', key: '™', code: 'Digit2', altKey: true, verwacht: [0, 0] },
  { wat: 'Option+l on a German Mac', key: '@', code: 'KeyL', altKey: true, verwacht: [64] },
  { wat: 'Option+Minus (an en dash)', key: '–', code: 'Minus', altKey: true, verwacht: [0, 0] },
  // Option+e is a dead key: nothing until its letter, which comes without Alt.
  { wat: 'Option+e, the dead key', key: 'Dead', code: 'KeyE', altKey: true, verwacht: null },
  { wat: 'the e after it', key: 'é', code: 'KeyE', verwacht: [0x82] },
  // Alt on a PC: the key's own character, so Alt with the key.
  { wat: 'Alt+c', key: 'c', code: 'KeyC', altKey: true, verwacht: [0, 0x2e] },
  { wat: 'Alt+Shift+c', key: 'C', code: 'KeyC', altKey: true, shiftKey: true, verwacht: [0, 0x2e] },
  {
    wat: 'Alt+Shift+2',
    key: '@',
    code: 'Digit2',
    altKey: true,
    shiftKey: true,
    verwacht: [0, 0x79],
  },
  { wat: 'Alt+Minus', key: '-', code: 'Minus', altKey: true, verwacht: [0, 0x82] },
  {
    wat: 'Alt+a on AZERTY, on the place of Q',
    key: 'a',
    code: 'KeyQ',
    altKey: true,
    verwacht: [0, 0x10],
  },
  {
    wat: 'Alt+Comma, which has no Alt code',
    key: ',',
    code: 'Comma',
    altKey: true,
    verwacht: null,
  },
  { wat: 'Alt+Space', key: ' ', code: 'Space', altKey: true, verwacht: null },
  // AltGr on Windows, Ctrl+Alt with the character: typed; Cmd on a Mac stays the browser's.
  { wat: 'AltGr+e', key: 'é', code: 'KeyE', ctrlKey: true, altKey: true, verwacht: [0x82] },
  { wat: 'Cmd+Option+c', key: 'ç', code: 'KeyC', metaKey: true, altKey: true, verwacht: null },
];

test('Alt with a key, and the characters of Option and AltGr', () => {
  for (const { wat, verwacht, ...velden } of gevallen) {
    const gebeurtenis = {
      ctrlKey: false,
      altKey: false,
      metaKey: false,
      shiftKey: false,
      ...velden,
    };
    assert.deepEqual(toetsCode(gebeurtenis, spel), verwacht, wat);
  }
});
