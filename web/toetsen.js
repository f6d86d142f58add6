// Keys: keydown events and the touch buttons turned into the key codes of the PC's keyboard
// buffer (one character, or NUL and a scan code), queued until the game reads them.

const NAMEN = {
  Enter: [13],
  Backspace: [8],
  Escape: [27],
  Tab: [9],
  ArrowUp: [0, 72],
  ArrowDown: [0, 80],
  ArrowLeft: [0, 75],
  ArrowRight: [0, 77],
  Home: [0, 71],
  End: [0, 79],
  PageUp: [0, 73],
  PageDown: [0, 81],
  Insert: [0, 82],
  Delete: [0, 83],
  F1: [0, 59],
  F2: [0, 60],
  F3: [0, 61],
  F4: [0, 62],
  F5: [0, 63],
  F6: [0, 64],
  F7: [0, 65],
  F8: [0, 66],
  F9: [0, 67],
  F10: [0, 68],
  F11: [0, 133],
  F12: [0, 134],
};

// Alt with a letter or a digit key gives the PC's extended Alt codes, by the key's place.
const ALT_LETTERS = 'QWERTYUIOP....ASDFGHJKL.....ZXCVBNM'; // scan codes 16-50
const ALT_REEKS = [
  'Digit1',
  'Digit2',
  'Digit3',
  'Digit4',
  'Digit5',
  'Digit6',
  'Digit7',
  'Digit8',
  'Digit9',
  'Digit0',
  'Minus',
  'Equal',
]; // 120-131

const ONBEKEND = [0, 0]; // a key with no PC code: it counts as a key and types nothing

// The PC key code of a keydown event, or null when the key is not the game's (the browser keeps
// it: shortcuts with Ctrl, modifiers alone, dead keys waiting for their letter). AltGr on Windows
// comes as Ctrl+Alt with the character it types as the key: that character is typed.
export function toetsCode(gebeurtenis, naarCp437) {
  const { key, code } = gebeurtenis;
  const altGr = gebeurtenis.ctrlKey && gebeurtenis.altKey && [...key].length === 1;
  if (altGr && !gebeurtenis.metaKey && !gebeurtenis.isComposing) return teken(key, naarCp437);
  if (gebeurtenis.ctrlKey || gebeurtenis.metaKey || gebeurtenis.isComposing) return null;
  if (gebeurtenis.altKey) {
    if (code.startsWith('Key')) {
      const plaats = ALT_LETTERS.indexOf(code.slice(3));
      return plaats < 0 ? null : [0, 16 + plaats];
    }
    const plaats = ALT_REEKS.indexOf(code);
    return plaats < 0 ? null : [0, 120 + plaats];
  }
  if (key in NAMEN) return NAMEN[key];
  return [...key].length === 1 ? teken(key, naarCp437) : null;
}

// The PC key code of one typed character, or null for a control character.
function teken(key, naarCp437) {
  const punt = key.codePointAt(0);
  if (punt < 0x20) return null;
  if (punt < 0x7f) return [punt];
  // A typed character is its code page 437 code; one that CP437 lacks still counts as a key.
  const cp437 = naarCp437(punt);
  return cp437 < 0x20 || cp437 === 0x7f ? ONBEKEND : [cp437];
}

// The keys go to the game while its screen `scherm` has the focus (or nothing has it); a button,
// link or form control of the page keeps its own keys. Shift+Tab is the way from the screen to
// the page's buttons; Tab stays in the game.
export function maakToetsen({ naarCp437, wek, scherm }) {
  const rij = [];

  function erbij(toets) {
    rij.push(toets);
    wek();
  }

  window.addEventListener('keydown', (gebeurtenis) => {
    if (gebeurtenis.target !== scherm && gebeurtenis.target !== document.body) return;
    if (gebeurtenis.key === 'Tab' && gebeurtenis.shiftKey) return;
    const toets = toetsCode(gebeurtenis, naarCp437);
    if (toets === null) return;
    // Space would scroll, Backspace and F5 leave, F1 call help, Tab move the focus: not here.
    gebeurtenis.preventDefault();
    erbij(toets);
  });

  return {
    // A touch button: `naam` as a keydown's key would be.
    druk(naam) {
      const toets = toetsCode({ key: naam, code: '' }, naarCp437);
      if (toets !== null) erbij(toets);
    },
    // Puts the waiting keys into `buffer`, each as its length and its bytes; gives the bytes used.
    geef(buffer) {
      let gebruikt = 0;
      while (rij.length > 0 && gebruikt + 1 + rij[0].length <= buffer.length) {
        const toets = rij.shift();
        buffer[gebruikt] = toets.length;
        buffer.set(toets, gebruikt + 1);
        gebruikt += 1 + toets.length;
      }
      return gebruikt;
    },
  };
}
