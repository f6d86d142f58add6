// "Scores laden" over a kept table: the dialog that shows the rows a loaded file would replace,
// can save them first, and gives the player's answer. Loaded when it is first needed.
import { $ } from './element.js';
import { bewaarAls, rijenVan } from './opslag.js';

// Whether a loaded file may replace the kept table: the rows that would go, asked in a dialog
// that can save them first.
export function vraagVervangen({ naam, bericht, bytes, unicode }) {
  const dialoog = $('vervangen');
  const rijen = rijenVan(bytes, unicode);
  $('vervangenVraag').textContent =
    `${naam} vervangt de bewaarde tabel van ${bytes.length} bytes` +
    `${rijen.length ? `; deze ${rijen.length === 1 ? 'rij gaat' : `${rijen.length} rijen gaan`} verloren:` : '.'}` +
    ` ${bericht.replace(/^.*? is geladen als LANDWIJ\.HS\.\s*/, '')}`;
  $('vervangenRijen').replaceChildren(
    ...rijen.map(({ naam: wie, score }) => {
      const rij = document.createElement('li');
      rij.textContent = `${wie} ${score}`;
      return rij;
    }),
  );
  $('vervangenDownloaden').onclick = () => bewaarAls(bytes, 'LANDWIJ.HS');
  dialoog.returnValue = '';
  dialoog.showModal();
  return new Promise((klaar) => {
    $('vervangenJa').onclick = () => dialoog.close('ja');
    $('vervangenNee').onclick = () => dialoog.close('nee');
    dialoog.addEventListener('close', () => klaar(dialoog.returnValue === 'ja'), { once: true });
  });
}
