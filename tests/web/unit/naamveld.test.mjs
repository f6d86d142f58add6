// When the page sees the name entry, and how the game's name follows the text field.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { bewerking, maakNaamveld, vraagtNaam } from '../../../web/naamveld.js';
import { maakToetsen } from '../../../web/toetsen.js';
import { nepVenster } from './nep_venster.mjs';

// 80x25 cells of three bytes, with `teksten` ({ rij, kolom, tekst }) written into them.
function cellen(...teksten) {
  const uit = new Uint8Array(80 * 25 * 3).fill(0x20);
  for (const { rij, kolom, tekst } of teksten) {
    [...tekst].forEach((teken, i) => {
      uit[((rij - 1) * 80 + kolom - 1 + i) * 3] = teken.charCodeAt(0);
    });
  }
  return uit;
}
const prompt = { rij: 25, kolom: 30, tekst: 'Voer uw naam in' };

test('the name entry is the prompt at row 25 with the cursor in a name column of the table', () => {
  const gevallen = [
    { wat: 'the first row', scherm: cellen(prompt), cursor: [12, 30, true], naam: true },
    { wat: 'the tenth row, full', scherm: cellen(prompt), cursor: [21, 45, true], naam: true },
    { wat: 'the cursor hidden', scherm: cellen(prompt), cursor: [12, 30, false], naam: false },
    { wat: 'past the field', scherm: cellen(prompt), cursor: [12, 46, true], naam: false },
    { wat: 'the closing wait', scherm: cellen(), cursor: [14, 30, true], naam: false },
    {
      wat: 'a question (cursor at 14, 30)',
      scherm: cellen({ rij: 14, kolom: 10, tekst: 'Kies de provincie:' }),
      cursor: [14, 30, true],
      naam: false,
    },
  ];
  for (const {
    wat,
    scherm,
    cursor: [rij, kolom, zichtbaar],
    naam,
  } of gevallen) {
    assert.equal(vraagtNaam(scherm, { rij, kolom, zichtbaar }, 80), naam, wat);
  }
});

test('the game follows the field: Backspace back to the common beginning, then the rest', () => {
  const gevallen = [
    { voor: '', na: 'A', weg: 0, erbij: 'A' },
    { voor: 'An', na: 'Ann', weg: 0, erbij: 'n' },
    { voor: 'Anne', na: 'Ann', weg: 1, erbij: '' },
    // a word the keyboard corrects
    { voor: 'Anne', na: 'Anna', weg: 1, erbij: 'a' },
    { voor: 'Rene', na: 'René', weg: 1, erbij: 'é' },
    // a character put in before the end
    { voor: 'Ane', na: 'Anne', weg: 1, erbij: 'ne' },
    { voor: 'Bram', na: '', weg: 4, erbij: '' },
  ];
  for (const { voor, na, weg, erbij } of gevallen) {
    assert.deepEqual(bewerking([...voor], [...na]), { weg, erbij: [...erbij] }, `${voor} -> ${na}`);
  }
});

// The field and the game as a phone's keyboard meets them: a field that takes keydowns and input
// as a browser's does (a keydown whose default is prevented changes nothing), and the game's name
// entry reading one key a look into a buffer of 15 that loses what comes on top.
function metVeld() {
  const luisteraars = {};
  const veld = {
    value: '',
    hidden: true,
    focus() {},
    addEventListener: (soort, doe) => {
      luisteraars[soort] = doe;
    },
  };
  const toetsen = maakToetsen({
    spel: {
      naam: (key) => ({ Backspace: 8, Enter: 13 })[key] ?? -1,
      alt: () => -1,
      teken: () => -1,
    },
    wek() {},
    scherm: {},
    venster: nepVenster(),
  });
  const naamveld = maakNaamveld({ veld, beeld: {}, toetsen, aanraak: () => true, kolommen: 80 });
  naamveld.toon(cellen(prompt), 12, 30, true);
  let naam = '';
  const buffer = [];
  return {
    // The field's text becomes `waarde` in one edit.
    zet(waarde) {
      veld.value = waarde;
      luisteraars.input();
    },
    // A key of a keyboard on the field: its keydown, then what the browser does with it.
    toets(key, gevolg) {
      let tegengehouden = false;
      luisteraars.keydown({ key, preventDefault: () => (tegengehouden = true) });
      if (!tegengehouden) this.zet(gevolg);
    },
    // The game reads until no key is left, and gives its name.
    naam() {
      for (;;) {
        const bytes = new Uint8Array(256);
        const lengte = toetsen.geef(bytes);
        for (let i = 0; i < lengte; i += 1 + bytes[i]) {
          if (buffer.length < 15) buffer.push(bytes[i + 1]);
        }
        if (buffer.length === 0) return naam;
        const code = buffer.shift();
        naam = code === 8 ? naam.slice(0, -1) : naam + String.fromCharCode(code);
      }
    },
  };
}

test('any edit of the field, however long, ends with the name the field shows', () => {
  const veld = metVeld();
  veld.zet('Abcdefghijklmno');
  assert.equal(veld.naam(), 'Abcdefghijklmno');
  // All fifteen selected and replaced by an autocorrected word.
  veld.zet('Xy');
  assert.equal(veld.naam(), 'Xy');
});

test('a Backspace of a keyboard on the field reaches the game once', () => {
  const veld = metVeld();
  veld.zet('Anne');
  assert.equal(veld.naam(), 'Anne');
  veld.toets('Backspace', 'Ann');
  assert.equal(veld.naam(), 'Ann');
  // The word the keyboard then corrects.
  veld.zet('Anna');
  assert.equal(veld.naam(), 'Anna');
});
