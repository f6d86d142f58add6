// The switches as the address sets them ("?stil", "?tijd=2", "?aanraak"), shown on the bar the
// moment the page's script runs, while the game is still on its way.
import { $ } from './element.js';
import { tijdUitAdres, toonMeerTijd } from './meer_tijd.js';

// The sound button as the sound is: on or off.
export function toonGeluid(aan) {
  $('geluid').textContent = aan ? 'Geluid: aan' : 'Geluid: uit';
  $('geluid').setAttribute('aria-pressed', String(aan));
}

export function toonSchakelaars(schakelaars) {
  toonGeluid(!schakelaars.has('stil'));
  toonMeerTijd(tijdUitAdres(schakelaars));
  $('aanraaktoetsen').hidden = !(
    schakelaars.has('aanraak') || matchMedia('(pointer: coarse)').matches
  );
}
