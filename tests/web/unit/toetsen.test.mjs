// The page's keys under Node: the PC key code of a keydown (for Alt also the characters that
// Option on a Mac and AltGr make with it), and the queue the game reads, with a stand-in of the
// game's key codes and of the window.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { maakToetsen, toetsCode } from '../../../web/toetsen.js';
import { nepVenster } from './nep_venster.mjs';

// The game's key codes as it gives them: a character, or 256 and the scan code of an extended key,
// or -1. The PC's scan codes: Up 72, F1 59; Alt+X 45, Alt+E 18, Alt+1 120; CP437 has é at 130.
const spel = {
  naam: (naam) => ({ Enter: 13, Escape: 27, ArrowUp: 256 + 72, F1: 256 + 59 })[naam] ?? -1,
  alt: (teken) => ({ X: 256 + 45, E: 256 + 18, 1: 256 + 120 })[String.fromCharCode(teken)] ?? -1,
  teken: (punt) => ({ é: 130 })[String.fromCodePoint(punt)] ?? -1,
};

test('a keydown becomes the key code of the PC, or none when it is not the game’s', () => {
  const gevallen = [
    { wat: 'a letter', toets: { key: 'a', code: 'KeyA' }, code: [97] },
    { wat: 'a capital', toets: { key: 'A', code: 'KeyA', shiftKey: true }, code: [65] },
    { wat: 'a blank', toets: { key: ' ', code: 'Space' }, code: [32] },
    { wat: 'Enter', toets: { key: 'Enter', code: 'Enter' }, code: [13] },
    { wat: 'Esc', toets: { key: 'Escape', code: 'Escape' }, code: [27] },
    { wat: 'an arrow', toets: { key: 'ArrowUp', code: 'ArrowUp' }, code: [0, 72] },
    { wat: 'F1', toets: { key: 'F1', code: 'F1' }, code: [0, 59] },
    { wat: 'a letter beyond ASCII', toets: { key: 'é', code: 'Digit2' }, code: [130] },
    {
      wat: 'Alt with a letter, by its place',
      toets: { key: 'x', code: 'KeyX', altKey: true },
      code: [0, 45],
    },
    { wat: 'Alt with a digit', toets: { key: '1', code: 'Digit1', altKey: true }, code: [0, 120] },
    {
      wat: 'Alt with a key the PC has no code for',
      toets: { key: ',', code: 'Comma', altKey: true },
      code: null,
    },
    {
      wat: 'AltGr as Ctrl+Alt',
      toets: { key: '@', code: 'Digit2', ctrlKey: true, altKey: true },
      code: [64],
    },
    { wat: 'a shortcut with Ctrl', toets: { key: 'c', code: 'KeyC', ctrlKey: true }, code: null },
    { wat: 'a shortcut with Meta', toets: { key: 'a', code: 'KeyA', metaKey: true }, code: null },
    {
      wat: 'a word being composed',
      toets: { key: 'a', code: 'KeyA', isComposing: true },
      code: null,
    },
    { wat: 'a modifier alone', toets: { key: 'Shift', code: 'ShiftLeft' }, code: null },
    { wat: 'a dead key', toets: { key: 'Dead', code: 'Quote' }, code: null },
    // Option+E on a Mac waits for the letter that gets its accent: not Alt+E.
    {
      wat: 'a dead key of Option on a Mac',
      toets: { key: 'Dead', code: 'KeyE', altKey: true },
      code: null,
    },
    { wat: 'a key the game lacks', toets: { key: 'F13', code: 'F13' }, code: null },
  ];
  for (const { wat, toets, code } of gevallen) assert.deepEqual(toetsCode(toets, spel), code, wat);
});

function opzet() {
  const venster = nepVenster();
  const scherm = { naam: 'scherm' };
  let gewekt = 0;
  const toetsen = maakToetsen({ spel, wek: () => ++gewekt, scherm, venster });
  return { venster, scherm, toetsen, gewekt: () => gewekt };
}

// A keydown at `target`, which says whether the page kept it from the browser.
function keydown(target, velden) {
  const gebeurtenis = { target, code: '', ...velden, tegengehouden: false };
  gebeurtenis.preventDefault = () => {
    gebeurtenis.tegengehouden = true;
  };
  return gebeurtenis;
}

test("the screen's keys go to the game, each waking it; a button's and Shift+Tab stay the page's", () => {
  const { venster, scherm, toetsen, gewekt } = opzet();
  const gevallen = [
    { wat: 'on the screen', gebeurtenis: keydown(scherm, { key: 'a' }), spel: true },
    {
      wat: 'with nothing focused',
      gebeurtenis: keydown(venster.document.body, { key: 'b' }),
      spel: true,
    },
    { wat: 'on a button', gebeurtenis: keydown({ naam: 'knop' }, { key: 'c' }), spel: false },
    { wat: 'Shift+Tab', gebeurtenis: keydown(scherm, { key: 'Tab', shiftKey: true }), spel: false },
    { wat: 'Ctrl+R', gebeurtenis: keydown(scherm, { key: 'r', ctrlKey: true }), spel: false },
  ];
  for (const { wat, gebeurtenis, spel: naarSpel } of gevallen) {
    venster.stuur('keydown', gebeurtenis);
    assert.equal(gebeurtenis.tegengehouden, naarSpel, wat);
  }
  assert.equal(gewekt(), 2);
  const buffer = new Uint8Array(16);
  assert.equal(toetsen.geef(buffer), 4);
  assert.deepEqual([...buffer.subarray(0, 4)], [1, 0x61, 1, 0x62]);
});

// The events of one key as the browser sends them to the screen, a text field: `keydown`, and
// `keypress` and `beforeinput` when the keydown was not kept from the browser.
function eenToets(venster, target, { key, ctrlKey = false, keypress, invoer }) {
  const neer = keydown(target, { key, ctrlKey });
  venster.stuur('keydown', neer);
  if (neer.tegengehouden) return;
  if (keypress) venster.stuur('keypress', keydown(target, { key: keypress }));
  if (invoer) venster.stuur('beforeinput', { target, ...keydown(target, {}), ...invoer });
}

test('each key reaches the game once: at its keydown, else in its keypress or as the field’s input', () => {
  const gevallen = [
    {
      wat: 'a letter',
      toets: { key: 'a', keypress: 'a', invoer: { inputType: 'insertText', data: 'a' } },
      buffer: [1, 0x61],
    },
    // chromium, for a key that X has just mapped to é: a NUL at keydown, the é in the keypress
    {
      wat: 'é by a key X has just mapped',
      toets: { key: '\u0000', keypress: 'é' },
      buffer: [1, 130],
    },
    {
      wat: 'é by an input method',
      toets: { key: 'Process', invoer: { inputType: 'insertText', data: 'é' } },
      buffer: [1, 130],
    },
    {
      wat: 'a paste with Ctrl+V: not a key',
      toets: { key: 'v', ctrlKey: true, invoer: { inputType: 'insertFromPaste', data: 'xyz' } },
      buffer: [],
    },
  ];
  for (const { wat, toets, buffer } of gevallen) {
    const { venster, scherm, toetsen } = opzet();
    eenToets(venster, scherm, toets);
    const bytes = new Uint8Array(8);
    assert.deepEqual([...bytes.subarray(0, toetsen.geef(bytes))], buffer, wat);
  }
  // On a button of the page its keypress and input stay its own.
  const { venster, toetsen } = opzet();
  eenToets(
    venster,
    { naam: 'knop' },
    { key: '\u0000', keypress: 'é', invoer: { inputType: 'insertText', data: 'é' } },
  );
  assert.equal(toetsen.geef(new Uint8Array(8)), 0, 'a button');
});

test('the game reads the waiting keys, each as its length and bytes, as many as fit', () => {
  const { toetsen } = opzet();
  for (const naam of ['ArrowUp', 'x', 'F1']) toetsen.druk(naam);
  const klein = new Uint8Array(5);
  assert.equal(toetsen.geef(klein), 5, 'the arrow and the x; F1 does not fit');
  assert.deepEqual([...klein], [2, 0, 72, 1, 0x78]);
  const rest = new Uint8Array(8);
  assert.equal(toetsen.geef(rest), 3);
  assert.deepEqual([...rest.subarray(0, 3)], [2, 0, 59]);
  assert.equal(toetsen.geef(rest), 0, 'nothing waits');
});

// The game's answers for the keys asked here, as the PC has them: Alt with C, Q, 2 and the minus
// (NUL and their scan codes), the CP437 codes of ç, Ç and é, and a character CP437 lacks, which
// counts as a key and types nothing.
const spelMetAlt = {
  alt: (teken) =>
    ({ C: 256 + 0x2e, Q: 256 + 0x10, 2: 256 + 0x79, '-': 256 + 0x82 })[
      String.fromCharCode(teken)
    ] ?? -1,
  teken: (punt) => ({ 0xe7: 0x87, 0xc7: 0x80, 0xe9: 0x82 })[punt] ?? 256,
  naam: () => -1,
};

const altGevallen = [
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
  for (const { wat, verwacht, ...velden } of altGevallen) {
    const gebeurtenis = {
      ctrlKey: false,
      altKey: false,
      metaKey: false,
      shiftKey: false,
      ...velden,
    };
    assert.deepEqual(toetsCode(gebeurtenis, spelMetAlt), verwacht, wat);
  }
});
