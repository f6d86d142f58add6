// The touch keys: shown on a touch screen or with "?aanraak" (from the moment the page's script
// runs, schakelaars.js), and by their own switch, the button `knop`; each key `toetsen.druk`s the
// name of its data-toets as a keydown's key would be. `passen` fits the screen to the room the keys
// leave.

export function maakAanraak({ paneel, knop, toetsen, passen }) {
  knop.addEventListener('click', () => {
    paneel.hidden = !paneel.hidden;
    passen();
  });
  paneel.addEventListener('pointerdown', (gebeurtenis) => {
    const toets = gebeurtenis.target.closest('button[data-toets]');
    if (!toets) return;
    gebeurtenis.preventDefault();
    toetsen.druk(toets.dataset.toets);
  });
  // A screen reader's double tap may come as a click alone, with no pointer before it.
  paneel.addEventListener('click', (gebeurtenis) => {
    const toets = gebeurtenis.target.closest('button[data-toets]');
    if (toets && gebeurtenis.detail === 0) toetsen.druk(toets.dataset.toets);
  });
}
