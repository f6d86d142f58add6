// The full-screen switch: the page over the whole screen of a phone or tablet (the Fullscreen
// API), without the browser's bars; shown only where the browser offers it.

export function maakVolscherm(knop) {
  if (!document.fullscreenEnabled) return;
  knop.hidden = false;
  const tonen = () => {
    const aan = document.fullscreenElement !== null;
    knop.textContent = aan ? 'Scherm terug' : 'Volledig scherm';
    knop.setAttribute('aria-pressed', String(aan));
  };
  knop.addEventListener('click', () => {
    // A refusal (no user gesture, a policy) leaves the page and the button as they were.
    const gevraagd = document.fullscreenElement
      ? document.exitFullscreen()
      : document.documentElement.requestFullscreen({ navigationUI: 'hide' });
    gevraagd.catch(tonen);
  });
  document.addEventListener('fullscreenchange', tonen);
  tonen();
}
