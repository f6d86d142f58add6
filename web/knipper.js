// The blink of the PC's text screen: a phase that turns every half period while something
// blinks (blinking text or the cursor) and the tab shows; no timer runs otherwise, and the phase
// rests bright.

// Half a period of the VGA's text blink, 16 frames of 70 Hz; the cursor keeps it too.
const KNIPPER_MS = 229;

// `wissel` is called whenever the phase changes; `klok` gives setInterval and clearInterval.
export function maakKnipper(wissel, klok = globalThis) {
  let aan = true;
  let timer = null;
  return {
    // The phase: blinking text and the cursor show.
    get aan() {
      return aan;
    },
    // Whether something blinks and whether the tab shows.
    zet(nodig, zichtbaar) {
      if (nodig && zichtbaar && timer === null) {
        timer = klok.setInterval(() => {
          aan = !aan;
          wissel();
        }, KNIPPER_MS);
      } else if (!(nodig && zichtbaar) && timer !== null) {
        klok.clearInterval(timer);
        timer = null;
        aan = true;
        wissel();
      }
    },
  };
}
