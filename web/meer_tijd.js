// More time: the bar's switch and the address's "?tijd=2" (or 3) give each answer that many
// times the game's time, from the next question on. While it is on, the button says so and the
// screen's description tells a screen reader; the address follows the switch, so a reload keeps
// it.
import { $ } from './element.js';

// The factor the address asks for: 2 or 3, else 1 (the game's own time).
export function tijdUitAdres(schakelaars) {
  const maal = Number(schakelaars.get('tijd'));
  return maal === 2 || maal === 3 ? maal : 1;
}

// Shows `maal` on the button and in the screen's description.
export function toonMeerTijd(maal) {
  const knop = $('meerTijd');
  knop.textContent = maal > 1 ? `Meer tijd: ${maal}×` : 'Meer tijd: uit';
  knop.setAttribute('aria-pressed', String(maal > 1));
  $('uitlegTijd').textContent =
    maal > 1 ? ` Meer tijd staat aan: ${maal} keer zo veel tijd voor elk antwoord.` : '';
}

// `zet(maal)` hands the factor to the game. The switch turns between the game's own time and
// the address's factor (2 unless the address said 3).
export function maakMeerTijd({ zet, schakelaars }) {
  const aan = tijdUitAdres(schakelaars);
  let maal = aan;
  const veelvoud = aan > 1 ? aan : 2;
  zet(maal);
  toonMeerTijd(maal);
  $('meerTijd').addEventListener('click', () => {
    maal = maal > 1 ? 1 : veelvoud;
    zet(maal);
    toonMeerTijd(maal);
    const adres = new URL(location.href);
    if (maal > 1) adres.searchParams.set('tijd', String(maal));
    else adres.searchParams.delete('tijd');
    history.replaceState(null, '', adres);
  });
}
