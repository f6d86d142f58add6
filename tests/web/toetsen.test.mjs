// The page's keys as the PC's keyboard buffer has them, from the fields of keydown events: the
// page asks the game for each code, so the game's own table answers here.
import assert from 'node:assert/strict';
import { metBrowser, test, wachtTot } from './hulp.mjs';

const proef = metBrowser();

const gevallen = [
  { key: 'Enter', code: 'Enter', verwacht: [13] },
  { key: 'Enter', code: 'NumpadEnter', verwacht: [13] },
  { key: 'Backspace', code: 'Backspace', verwacht: [8] },
  { key: 'Escape', code: 'Escape', verwacht: [27] },
  { key: 'Tab', code: 'Tab', verwacht: [9] },
  { key: ' ', code: ' ', verwacht: [32] },
  { key: 'a', code: 'KeyA', verwacht: [97] },
  { key: 'L', code: 'KeyL', shiftKey: true, verwacht: [76] },
  { key: 'ArrowUp', code: 'ArrowUp', verwacht: [0, 72] },
  { key: 'ArrowDown', code: 'ArrowDown', verwacht: [0, 80] },
  { key: 'ArrowLeft', code: 'ArrowLeft', verwacht: [0, 75] },
  { key: 'ArrowRight', code: 'ArrowRight', verwacht: [0, 77] },
  { key: 'Home', code: 'Home', verwacht: [0, 71] },
  { key: 'End', code: 'End', verwacht: [0, 79] },
  { key: 'PageUp', code: 'PageUp', verwacht: [0, 73] },
  { key: 'PageDown', code: 'PageDown', verwacht: [0, 81] },
  { key: 'Insert', code: 'Insert', verwacht: [0, 82] },
  { key: 'Delete', code: 'Delete', verwacht: [0, 83] },
  { key: 'F1', code: 'F1', verwacht: [0, 59] },
  { key: 'F5', code: 'F5', verwacht: [0, 63] },
  { key: 'F10', code: 'F10', verwacht: [0, 68] },
  { key: 'F11', code: 'F11', verwacht: [0, 133] },
  { key: 'F12', code: 'F12', verwacht: [0, 134] },
  // The keypad as a PC's: with NumLock digits and signs, without it the cursor keys.
  { key: '7', code: 'Numpad7', verwacht: [55] },
  { key: '*', code: 'NumpadMultiply', verwacht: [42] },
  { key: '.', code: 'NumpadDecimal', verwacht: [46] },
  { key: 'Home', code: 'Numpad7', verwacht: [0, 71] },
  // Typed letters with an accent are their CP437 codes; one that CP437 lacks counts, types nothing.
  { key: 'é', code: 'KeyE', verwacht: [0x82] },
  { key: 'ü', code: 'KeyU', verwacht: [0x81] },
  { key: '€', code: 'KeyE', verwacht: [0, 0] },
  // A glyph of the control range types nothing either: ♪ is no Enter, ← no Esc.
  { key: '♪', code: 'KeyM', verwacht: [0, 0] },
  { key: '←', code: 'KeyY', verwacht: [0, 0] },
  // Alt with a letter or a digit: the PC's extended Alt codes, by the key's place.
  { key: 'q', code: 'KeyQ', altKey: true, verwacht: [0, 16] },
  { key: 'a', code: 'KeyA', altKey: true, verwacht: [0, 30] },
  { key: 'z', code: 'KeyZ', altKey: true, verwacht: [0, 44] },
  { key: 'm', code: 'KeyM', altKey: true, verwacht: [0, 50] },
  { key: '1', code: 'Digit1', altKey: true, verwacht: [0, 120] },
  { key: '0', code: 'Digit0', altKey: true, verwacht: [0, 129] },
  { key: '=', code: 'Equal', altKey: true, verwacht: [0, 131] },
  // AZERTY's A on the place of Q: Alt with that place, as the PC has it.
  { key: 'a', code: 'KeyQ', altKey: true, verwacht: [0, 16] },
  // Option on a Mac comes as Alt with the character it makes: that character; its dead keys wait.
  { key: 'ç', code: 'KeyC', altKey: true, verwacht: [0x87] },
  { key: 'Dead', code: 'KeyE', altKey: true, verwacht: null },
  // AltGr on Windows comes as Ctrl+Alt with the character as the key: that character.
  { key: 'é', code: 'KeyE', ctrlKey: true, altKey: true, verwacht: [0x82] },
  { key: '@', code: 'Digit2', ctrlKey: true, altKey: true, verwacht: [64] },
  { key: '€', code: 'KeyE', ctrlKey: true, altKey: true, verwacht: [0, 0] },
  { key: 'Delete', code: 'Delete', ctrlKey: true, altKey: true, verwacht: null },
  // Not the game's: the browser keeps its shortcuts, modifiers alone and dead keys.
  { key: 'r', code: 'KeyR', ctrlKey: true, verwacht: null },
  { key: 'r', code: 'KeyR', metaKey: true, verwacht: null }, // Cmd+R on a Mac
  { key: 'Shift', code: 'ShiftLeft', verwacht: null },
  { key: 'Dead', code: 'BracketLeft', verwacht: null },
  { key: 'ArrowLeft', code: 'ArrowLeft', altKey: true, verwacht: null },
];

test('keydown fields to PC key codes', async () => {
  const pagina = await proef.browser.newPage();
  await pagina.goto(`${proef.server.adres}?stil`);
  await wachtTot(pagina, () => true, 20000, 'the game');
  const codes = await pagina.evaluate(
    (lijst) => lijst.map((gebeurtenis) => window.landwijzer.toetsCode(gebeurtenis)),
    gevallen.map(({ verwacht: _, ...gebeurtenis }) => gebeurtenis),
  );
  gevallen.forEach(({ verwacht, ...gebeurtenis }, i) => {
    assert.deepEqual(codes[i], verwacht, JSON.stringify(gebeurtenis));
  });
  await pagina.close();
});
