// The game's clock on the page, under Node with a stand-in window: it stands still while the tab
// is hidden, and the game's wait ends at its moment on that clock, or at once on a key.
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

test('the clock runs with performance.now() and stands still while the tab is hidden', () => {
  const venster = nepVenster({ tijd: 1000 });
  const klok = maakKlok(venster);
  const stappen = [
    { wat: 'at the start', doe: () => {}, nu: 1000 },
    { wat: 'half a second on', doe: () => venster.verder(500), nu: 1500 },
    { wat: 'hidden', doe: () => venster.zet(true), nu: 1500 },
    { wat: 'two seconds hidden', doe: () => venster.verder(2000), nu: 1500 },
    { wat: 'shown again', doe: () => venster.zet(false), nu: 1500 },
    { wat: '100 ms after', doe: () => venster.verder(100), nu: 1600 },
    { wat: 'hidden twice', doe: () => [true, true].forEach(venster.zet), nu: 1600 },
    { wat: 'a second more', doe: () => venster.verder(1000), nu: 1600 },
    { wat: 'shown', doe: () => venster.zet(false), nu: 1600 },
    { wat: 'and 50 ms on', doe: () => venster.verder(50), nu: 1650 },
  ];
  for (const { wat, doe, nu } of stappen) {
    doe();
    assert.equal(klok.nu(), nu, wat);
  }
});

test('a page opened in a hidden tab starts with its clock standing still', () => {
  const venster = nepVenster({ tijd: 200, verborgen: true });
  const klok = maakKlok(venster);
  venster.verder(300);
  assert.equal(klok.nu(), 200);
  venster.zet(false);
  venster.verder(10);
  assert.equal(klok.nu(), 210);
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

test('a wait does not end while the tab is hidden, and ends after the time it still had', async () => {
  const venster = nepVenster();
  const klok = maakKlok(venster);
  const wacht = klok.wacht(100);
  venster.verder(40);
  venster.zet(true);
  assert.equal(venster.timers.size, 0, 'no timer while hidden');
  venster.verder(5000);
  assert.equal(await klaar(wacht), false);
  venster.zet(false);
  venster.verder(59);
  assert.equal(await klaar(wacht), false, '99 ms of the clock');
  venster.verder(1);
  assert.equal(await klaar(wacht), true);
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
