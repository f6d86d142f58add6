// The page's buttons: the sound on and off, the high scores downloaded and loaded (and the ones
// a load replaced), play again at the end, and full screen. A button clicked or tapped gives the
// focus back to the game's screen `beeld`, so its keys go to the game again; one pressed with
// Space or Enter keeps it, for the next button.
import { $ } from './element.js';
import { bewaarAls } from './opslag.js';
import { toonGeluid } from './schakelaars.js';
import { maakVolscherm } from './volscherm.js';

export function maakKnoppen({ geluid, opslag, beeld }) {
  const geluidKnop = $('geluid');
  geluidKnop.addEventListener('click', () => {
    geluid.zet(!geluid.aan);
    toonGeluid(geluid.aan);
  });
  $('downloaden').addEventListener('click', () => bewaarAls(opslag.bytes(), 'LANDWIJ.HS'));
  const vervangen = opslag.vervangen();
  $('vervangenScores').hidden = vervangen === null;
  $('vervangenScores').addEventListener('click', () =>
    bewaarAls(vervangen, 'LANDWIJ-vervangen.HS'),
  );
  $('laden').addEventListener('click', () => $('bestand').click());
  // The choice is read and let go at once: the same file chosen again, after a "Niet vervangen"
  // say, is a change once more.
  $('bestand').addEventListener('change', () => {
    const [bestand] = $('bestand').files;
    $('bestand').value = '';
    if (bestand) opslag.laad(bestand);
  });
  // The end notice's one button keeps the focus: Tab stays on it.
  $('opnieuw').addEventListener('click', () => location.reload());
  $('einde').addEventListener('keydown', (gebeurtenis) => {
    if (gebeurtenis.key === 'Tab') gebeurtenis.preventDefault();
  });
  // The folded bar's own button opens it and keeps the focus there.
  for (const knop of document.querySelectorAll('#balk button:not(#menu)')) {
    knop.addEventListener('click', (gebeurtenis) => {
      if (gebeurtenis.detail > 0) beeld.focus();
    });
  }
  maakVolscherm($('volscherm'));
}
