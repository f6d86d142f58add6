// The speaker: every entry of the game's tone queue as a square wave of Web Audio at its moment
// on the game's clock. Browsers allow sound only after a key or a tap, so the page is silent until
// then; the sound switch (and "?stil") turns it off. While the tab is hidden the audio stands
// still with the game's clock.

const VOLUME = 0.08;
const FLANK = 0.002; // seconds of the soft edges of a tone, against clicks

// `klok` the game's clock (klok.js), `aan` whether the sound is on, `venster` the browser's window
// (its keys and taps, its document, its AudioContext).
export function maakGeluid({ klok, aan: beginAan, venster }) {
  let context = null;
  let hoofd = null;
  let aan = beginAan;

  // Called on the first key or tap (and later ones): the audio may start now.
  function ontgrendel() {
    if (!aan) return;
    if (!context) {
      context = new venster.AudioContext();
      hoofd = context.createGain();
      hoofd.gain.value = VOLUME;
      hoofd.connect(context.destination);
    }
    if (context.state === 'suspended' && !venster.document.hidden) context.resume();
  }
  for (const soort of ['keydown', 'pointerdown']) {
    venster.addEventListener(soort, ontgrendel, { capture: true });
  }
  klok.bijStilstand((stil) => {
    if (!context) return;
    if (stil) context.suspend();
    else context.resume();
  });

  return {
    // `frequentie` Hz from `begin` (ms on the game's clock) for `klinkt` ms; 0 Hz is a rest.
    speel(frequentie, begin, _duur, klinkt) {
      if (!context || !aan || frequentie === 0 || klinkt <= 0) return;
      const nu = klok.nu();
      const start = context.currentTime + Math.max(0, begin - nu) / 1000;
      const eind = context.currentTime + (begin + klinkt - nu) / 1000;
      if (eind <= start) return;
      const toon = context.createOscillator();
      toon.type = 'square';
      toon.frequency.value = frequentie;
      const flank = context.createGain();
      const rand = Math.min(FLANK, (eind - start) / 2);
      flank.gain.setValueAtTime(0, start);
      flank.gain.linearRampToValueAtTime(1, start + rand);
      flank.gain.setValueAtTime(1, eind - rand);
      flank.gain.linearRampToValueAtTime(0, eind);
      toon.connect(flank).connect(hoofd);
      toon.start(start);
      toon.stop(eind);
    },
    get aan() {
      return aan;
    },
    zet(nieuw) {
      aan = nieuw;
      if (hoofd) hoofd.gain.value = aan ? VOLUME : 0;
      if (aan) ontgrendel();
    },
  };
}
