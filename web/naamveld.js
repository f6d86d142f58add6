// A name typed on a touch screen: while the game asks a name, a text field over its screen has
// the focus, so a tap on the screen brings the system's keyboard, with its accents, digits and
// hyphen. What the field gets typed reaches the game as typed characters, what it loses as
// Backspace, one key at a time as the game reads them, so an edit of any length ends with the
// name the field shows; the keys with a name of their own (Enter, Esc, the arrows) go to the game as from
// the screen. The game's cells show the name; the field itself is not seen.

import { NAAM_LENGTE } from './opslag.js';

const VRAAG = 'Voer uw naam in';

// Whether the game's cells (three bytes each, `kolommen` to a row) show the name entry: "Voer uw
// naam in" at row 25, column 30, and the cursor shown in the name column of a row of the table
// (rows 12 to 21, from column 30 to the one after the name's last character).
export function vraagtNaam(cellen, { rij, kolom, zichtbaar }, kolommen) {
  if (!zichtbaar || rij < 12 || rij > 21 || kolom < 30 || kolom > 30 + NAAM_LENGTE) return false;
  const begin = (24 * kolommen + 29) * 3;
  return [...VRAAG].every((teken, i) => cellen[begin + i * 3] === teken.charCodeAt(0));
}

// How the game's name follows the field from the characters `voor` to `na` (arrays), the game
// editing at the end as the field does: Backspace for every character after their common
// beginning, then the characters of `na` from there. A word that a phone's keyboard composes or
// corrects comes so, as it grows and changes.
export function bewerking(voor, na) {
  let gelijk = 0;
  while (gelijk < voor.length && gelijk < na.length && voor[gelijk] === na[gelijk]) ++gelijk;
  return { weg: voor.length - gelijk, erbij: na.slice(gelijk) };
}

// `veld` the text field, `beeld` the game's screen, `toetsen` the keys (toetsen.js), `aanraak()`
// whether the page shows its touch keys, `kolommen` the cells of a row of the screen.
export function maakNaamveld({ veld, beeld, toetsen, aanraak, kolommen }) {
  let aan = false;
  let getypt = []; // the field's characters that the game has typed, in order
  // A character the game types into a name: one byte of CP437 from the blank on.
  const typt = (teken) => {
    const code = toetsen.code({ key: teken, code: '' });
    return code !== null && code.length === 1 && code[0] >= 0x20;
  };

  veld.addEventListener('input', () => {
    const nu = [...veld.value].filter(typt);
    const { weg, erbij } = bewerking(getypt, nu);
    toetsen.eenVoorEen([...Array(weg).fill('Backspace'), ...erbij]);
    getypt = nu;
  });
  veld.addEventListener('keydown', (gebeurtenis) => {
    const { key, altKey, ctrlKey, shiftKey } = gebeurtenis;
    // A character (AltGr's too) comes as the field's input, where a phone's keyboard gives no
    // key for it; so does Backspace while the field has something to delete.
    if ([...key].length === 1 && !(altKey && !ctrlKey)) return;
    if (key === 'Backspace' && veld.value !== '') return;
    if (key === 'Tab' && shiftKey) return;
    toetsen.neem(gebeurtenis);
  });

  return {
    // The game's cells and cursor, as the screen gets them.
    toon(cellen, rij, kolom, zichtbaar) {
      const nu = aanraak() && vraagtNaam(cellen, { rij, kolom, zichtbaar }, kolommen);
      if (nu === aan) return;
      aan = nu;
      if (nu) {
        veld.hidden = false;
        veld.value = '';
        getypt = [];
        veld.focus({ preventScroll: true });
      } else {
        if (document.activeElement === veld) beeld.focus();
        veld.hidden = true;
      }
    },
  };
}
