// Keys: keydown events and the touch buttons turned into the key codes of the PC's keyboard
// buffer (one character, or NUL and a scan code), queued until the game reads them.

// The key codes come from the game, `spel`: `naam(key)` for a key with a name of its own (Enter,
// ArrowUp, F1...), `alt(teken)` for Alt with the key that types the ASCII character `teken`, and
// `teken(punt)` for a typed character; each gives its one character, or 256 and the scan code of
// an extended key, or -1 when the game has no such key.
function alsToets(code) {
  if (code < 0) return null;
  return code < 256 ? [code] : [0, code - 256];
}

// The character on a key by its place (a keydown's `code`), for Alt: the letters, the digits, the
// minus and the equals sign; the PC has no Alt code for the others.
function teken(code) {
  if (/^Key[A-Z]$/.test(code)) return code[3];
  if (/^Digit[0-9]$/.test(code)) return code[5];
  return { Minus: '-', Equal: '=' }[code] ?? null;
}

// The characters on the PC's keys that are not letters or digits, by place: without Shift and
// with it.
const OP_DE_TOETS = {
  Minus: '-_',
  Equal: '=+',
  BracketLeft: '[{',
  BracketRight: ']}',
  Backslash: '\\|',
  Semicolon: ';:',
  Quote: `'"`,
  Backquote: '`~',
  Comma: ',<',
  Period: '.>',
  Slash: '/?',
  Space: ' ',
};

// Whether Alt with `key` at the place `code` is Alt with that key, not a character of its own:
// the key types what it types on a PC's keyboard (with Shift or without), or a letter or digit of
// its layout (AZERTY's A on the place of Q).
function alsOpDePc(key, code) {
  if (/^[A-Za-z0-9]$/.test(key)) return true;
  if (/^Digit[0-9]$/.test(code)) return ')!@#$%^&*('[code[5]] === key;
  return (OP_DE_TOETS[code] ?? '').includes(key);
}

// The PC key code of a keydown event (one character, or NUL and a scan code), or null when the key
// is not the game's (the browser keeps it: shortcuts with Ctrl, modifiers alone, dead keys waiting
// for their letter). AltGr on Windows comes as Ctrl+Alt with the character it types as the key,
// and Option on a Mac as Alt with the character it makes (Option+c is ç): that character is
// typed.
export function toetsCode(gebeurtenis, spel) {
  const { key, code } = gebeurtenis;
  const eenTeken = [...key].length === 1;
  if (gebeurtenis.metaKey || gebeurtenis.isComposing || key === 'Dead') return null;
  if (gebeurtenis.ctrlKey) return gebeurtenis.altKey && eenTeken ? getypt(key, spel) : null;
  if (gebeurtenis.altKey) {
    if (eenTeken && !alsOpDePc(key, code)) return getypt(key, spel);
    const op = teken(code);
    return op === null ? null : alsToets(spel.alt(op.charCodeAt(0)));
  }
  if (!eenTeken) return alsToets(spel.naam(key));
  return getypt(key, spel);
}

// The PC key code of one typed character, or null for a control character. A character beyond
// ASCII is its code page 437 code; one that CP437 lacks, or has only as a picture of a control
// code, still counts as a key and types nothing.
function getypt(key, spel) {
  const punt = key.codePointAt(0);
  if (punt < 0x20) return null;
  return punt < 0x7f ? [punt] : alsToets(spel.teken(punt));
}

// The keys go to the game while its screen `scherm` has the focus (or nothing has it); a button,
// link or form control of the page keeps its own keys. Shift+Tab is the way from the screen to
// the page's buttons; Tab stays in the game. `venster` is the browser's window.
export function maakToetsen({ spel, wek, scherm, venster }) {
  const rij = [];
  // The keys of a text field's edit, however long: to the game one at each look, as it reads
  // them, for its buffer holds 15 and loses what comes on top.
  const eenVoorEen = [];

  function erbij(toets) {
    rij.push(toets);
    wek();
  }

  function druk(naam) {
    const toets = toetsCode({ key: naam, code: '' }, spel);
    if (toets !== null) erbij(toets);
  }
  const typ = (tekst) => [...tekst].forEach(druk);

  // Queues the key of a keydown, if it is the game's. Space would scroll, Backspace and F5 leave,
  // F1 call help, Tab move the focus: not here.
  function neem(gebeurtenis) {
    const toets = toetsCode(gebeurtenis, spel);
    if (toets === null) return;
    gebeurtenis.preventDefault();
    erbij(toets);
  }

  const voorHetSpel = ({ target }) => target === scherm || target === venster.document.body;
  venster.addEventListener('keydown', (gebeurtenis) => {
    if (!voorHetSpel(gebeurtenis)) return;
    if (gebeurtenis.key === 'Tab' && gebeurtenis.shiftKey) return;
    neem(gebeurtenis);
  });
  // A keydown taken has no keypress. A key whose keydown names no character (chromium's for a
  // key that X has just mapped to é, as a screen reader's or xdotool's typing does) comes with
  // it in its keypress.
  venster.addEventListener('keypress', (gebeurtenis) => {
    const { key, ctrlKey, altKey, metaKey } = gebeurtenis;
    if (!voorHetSpel(gebeurtenis) || ctrlKey || altKey || metaKey || [...key].length !== 1) return;
    gebeurtenis.preventDefault();
    typ(key);
  });
  // The screen is a text field (a screen reader types into one by itself) that keeps no text: a
  // key of the game's is taken at its keydown, which types nothing then; a character that comes
  // only as the field's input (an input method's, a dead key's) is typed, and leaves the field.
  venster.addEventListener('beforeinput', (gebeurtenis) => {
    if (gebeurtenis.target !== scherm || gebeurtenis.inputType === 'insertCompositionText') return;
    gebeurtenis.preventDefault();
    if (gebeurtenis.inputType === 'insertText') typ(gebeurtenis.data ?? '');
  });
  venster.addEventListener('compositionend', (gebeurtenis) => {
    if (gebeurtenis.target !== scherm) return;
    typ(gebeurtenis.data ?? '');
    for (const knoop of [...scherm.childNodes]) if (knoop.nodeType === 3) knoop.remove();
  });

  return {
    // A keydown that an element of the page hands over (the name field): as on the screen.
    neem,
    // The key code of a keydown's fields, for the page's checks.
    code: (gebeurtenis) => toetsCode(gebeurtenis, spel),
    // A touch button: `naam` as a keydown's key would be.
    druk,
    // The keys `namen` (as a keydown's key would be), each after the game has looked for the one
    // before.
    eenVoorEen(namen) {
      for (const naam of namen) {
        const toets = toetsCode({ key: naam, code: '' }, spel);
        if (toets !== null) eenVoorEen.push(toets);
      }
      if (eenVoorEen.length > 0) wek();
    },
    // Puts the waiting keys into `buffer`, each as its length and its bytes, and one of a field's
    // edit after them; gives the bytes used.
    geef(buffer) {
      let gebruikt = 0;
      const zet = (toets) => {
        buffer[gebruikt] = toets.length;
        buffer.set(toets, gebruikt + 1);
        gebruikt += 1 + toets.length;
      };
      while (rij.length > 0 && gebruikt + 1 + rij[0].length <= buffer.length) zet(rij.shift());
      if (eenVoorEen.length > 0 && gebruikt + 1 + eenVoorEen[0].length <= buffer.length) {
        zet(eenVoorEen.shift());
      }
      return gebruikt;
    },
  };
}
