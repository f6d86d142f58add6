// When the page sees the name entry, and how the game's name follows the text field.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { bewerking, vraagtNaam } from '../../../web/naamveld.js';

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
