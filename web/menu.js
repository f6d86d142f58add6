// The bar folded into its one button, "Menu", where the window is narrow or low in CSS pixels (a
// zoomed page, a phone; the style sheet folds it): the button opens the bar beside or above the
// screen, and it folds again once one of its buttons is tapped or clicked, with Esc, when the
// focus leaves it or a tap lands elsewhere. Buttons pressed with Enter or Space keep it open, for
// the next one.

export function maakMenu({ balk, knop }) {
  const open = () => balk.classList.contains('open');
  const zet = (aan) => {
    balk.classList.toggle('open', aan);
    knop.setAttribute('aria-expanded', String(aan));
  };
  knop.addEventListener('click', () => zet(!open()));
  balk.addEventListener('click', (gebeurtenis) => {
    const doel = gebeurtenis.target.closest('button, a');
    if (doel && doel !== knop && gebeurtenis.detail > 0) zet(false);
  });
  balk.addEventListener('keydown', (gebeurtenis) => {
    if (gebeurtenis.key !== 'Escape' || !open()) return;
    zet(false);
    knop.focus();
  });
  balk.addEventListener('focusout', (gebeurtenis) => {
    if (!balk.contains(gebeurtenis.relatedTarget)) zet(false);
  });
  document.addEventListener('pointerdown', (gebeurtenis) => {
    if (!balk.contains(gebeurtenis.target)) zet(false);
  });
}
