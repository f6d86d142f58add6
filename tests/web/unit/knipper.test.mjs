// The blink of the page's screen, under Node without a browser: a timer only while something
// blinks and the tab shows, the phase turning every half period and bright at rest.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { maakKnipper } from '../../../web/knipper.js';

// Half a period of the VGA's text blink: 16 frames of its 70 Hz, 228.6 ms, to the millisecond.
const HALVE_PERIODE = 229;

// setInterval and clearInterval that only keep their timers, run by hand.
function nepKlok() {
  const timers = new Map();
  let volgende = 1;
  return {
    timers,
    setInterval(doe, ms) {
      timers.set(volgende, { doe, ms });
      return volgende++;
    },
    clearInterval: (id) => timers.delete(id),
    tik: () => [...timers.values()].forEach(({ doe }) => doe()),
  };
}

function opzet() {
  const klok = nepKlok();
  const wissels = [];
  const knipper = maakKnipper(() => wissels.push(knipper.aan), klok);
  return { klok, wissels, knipper };
}

test('blinking text turns the phase every half period, with one timer however often asked', () => {
  const { klok, wissels, knipper } = opzet();
  assert.equal(knipper.aan, true);
  knipper.zet(true, true);
  knipper.zet(true, true);
  assert.deepEqual(
    [...klok.timers.values()].map(({ ms }) => ms),
    [HALVE_PERIODE],
  );
  for (let i = 0; i < 3; ++i) klok.tik();
  assert.deepEqual(wissels, [false, true, false]);
});

test('the blink stops, bright, when nothing blinks or the tab is hidden', () => {
  for (const [nodig, zichtbaar] of [
    [false, true],
    [true, false],
  ]) {
    const { klok, wissels, knipper } = opzet();
    knipper.zet(true, true);
    klok.tik();
    knipper.zet(nodig, zichtbaar);
    assert.equal(klok.timers.size, 0, `${nodig} ${zichtbaar}`);
    assert.equal(knipper.aan, true);
    assert.deepEqual(wissels, [false, true], 'the bright phase is drawn');
  }
});

test('a hidden tab or a screen with nothing blinking starts no timer and draws nothing', () => {
  const { klok, wissels, knipper } = opzet();
  knipper.zet(true, false);
  knipper.zet(false, true);
  assert.equal(klok.timers.size, 0);
  assert.deepEqual(wissels, []);
});
