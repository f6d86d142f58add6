// While a question is asked, the touch keys are the ones it needs, A to L and Esc, all in the
// window at any zoom: the other keys go away until the question has its answer (the name entry
// has the phone's own keyboard).

const VRAAG = 'Kies de provincie:';
const NODIG = new Set(['Escape', ...'ABCDEFGHIJKL']);

// Whether the game's cells (three bytes each, `kolommen` to a row) ask a question: "Kies de
// provincie:" on row 14 and the cursor shown at its answer, column 30.
export function vraagGesteld(cellen, { rij, kolom, zichtbaar }, kolommen) {
  if (!zichtbaar || rij !== 14 || kolom !== 30) return false;
  const regel = Array.from({ length: kolommen }, (_, i) =>
    String.fromCharCode(cellen[(13 * kolommen + i) * 3]),
  ).join('');
  return regel.includes(VRAAG);
}

// `paneel` the touch keys, `passen()` fits the screen to the room they leave.
export function maakVraagToetsen({ paneel, kolommen, passen }) {
  let gesteld = false;
  return {
    toon(cellen, rij, kolom, zichtbaar) {
      const nu = vraagGesteld(cellen, { rij, kolom, zichtbaar }, kolommen);
      if (nu === gesteld) return;
      gesteld = nu;
      paneel.classList.toggle('vraag', nu);
      for (const knop of paneel.querySelectorAll('button[data-toets]')) {
        knop.hidden = nu && !NODIG.has(knop.dataset.toets);
      }
      if (!paneel.hidden) passen();
    },
  };
}
