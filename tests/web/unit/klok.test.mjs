// The game's clock on the page, under Node with a stand-in window: it goes on while the tab is
// hidden, where the game's wait rests, and the wait ends at its moment, or at once on a key.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { maakKlok } from '../../../web/klok.js';
import { nepVenster } from './nep_venster.mjs';

// Whether `belofte` has settled, once the microtasks before it have run.
async function klaar(belofte) {
  let af = false;
  belofte.then(() => {
    af = true;
  });
  await new Promise((verder) => setImmediate(verder));
  return af;
}

test('the clock runs with performance.now(), also while the tab is hidden', () => {
  const venster = nepVenster({ tijd: 1000, verborgen: true });
  const klok = maakKlok(venster);
  const stappen = [
    { wat: 'opened in a hidden tab', doe: () => {}, nu: 1000 },
    { wat: 'two seconds hidden', doe: () => venster.verder(2000), nu: 3000 },
    { wat: 'shown', doe: () => venster.zet(false), nu: 3000 },
    { wat: '100 ms after', doe: () => venster.verder(100), nu: 3100 },
    { wat: 'hidden twice', doe: () => [true, true].forEach(venster.zet), nu: 3100 },
    { wat: '15 s on', doe: () => venster.verder(15000), nu: 18100 },
  ];
  for (const { wat, doe, nu } of stappen) {
    doe();
    assert.equal(klok.nu(), nu, wat);
  }
});

test("the wait ends at its moment, not when the browser's timer fires a millisecond early", async () => {
  const venster = nepVenster();
  const klok = maakKlok(venster);
  const wacht = klok.wacht(55);
  venster.vroeg(1);
  assert.equal(klok.nu(), 54);
  assert.equal(await klaar(wacht), false, 'one ms early');
  assert.equal(venster.timers.size, 1, 'planned anew');
  venster.verder(1);
  assert.equal(await klaar(wacht), true);
  assert.equal(venster.timers.size, 0);
});

test('a wait rests while the tab is hidden; shown again after its moment, it ends at once', async () => {
  // The answer clock's 200 ticks are 10.99 s: a question hidden for 15 s has run out when its tab
  // comes back, and one hidden for 2 s has the rest of its time.
  const gevallen = [
    { verborgen: 15000, daarna: 0, af: true },
    { verborgen: 2000, daarna: 10985 - 2000 - 40 - 1, af: false },
    { verborgen: 2000, daarna: 10985 - 2000 - 40, af: true },
  ];
  for (const { verborgen, daarna, af } of gevallen) {
    const venster = nepVenster();
    const klok = maakKlok(venster);
    const wacht = klok.wacht(10985);
    venster.verder(40);
    venster.zet(true);
    assert.equal(venster.timers.size, 0, 'no timer while hidden');
    venster.verder(verborgen);
    assert.equal(await klaar(wacht), false, `${verborgen} ms hidden`);
    venster.zet(false);
    venster.verder(daarna);
    assert.equal(await klaar(wacht), af, `${verborgen} ms hidden, ${daarna} ms after`);
  }
});

test('a key ends a wait at once; a wait without a deadline ends only so', async () => {
  for (const tot of [1000, Infinity]) {
    const venster = nepVenster();
    const klok = maakKlok(venster);
    const wacht = klok.wacht(tot);
    venster.verder(999);
    assert.equal(await klaar(wacht), false, `${tot}`);
    assert.equal(venster.timers.size, tot === Infinity ? 0 : 1, `${tot}`);
    klok.wek();
    assert.equal(await klaar(wacht), true, `${tot}`);
    assert.equal(venster.timers.size, 0, `${tot}`);
  }
});

test('who listens hears the clock stop and go on', () => {
  const venster = nepVenster();
  const klok = maakKlok(venster);
  const gehoord = [];
  klok.bijStilstand((stil) => gehoord.push(stil));
  venster.zet(true);
  venster.zet(false);
  assert.deepEqual(gehoord, [true, false]);
});
