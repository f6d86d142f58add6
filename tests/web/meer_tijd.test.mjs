// More time: the bar's switch gives the next question twice the time (400 ticks) and says so on
// the button, in the screen's description and in the address; "?tijd=3" is on from the start,
// a factor the game has not is off. Less motion: the title holds still when the system asks, also
// when it asks while the page is open.
import assert from 'node:assert/strict';
import { isDeepStrictEqual } from 'node:util';
import {
  ALLEEN_CHROMIUM,
  browser,
  isTitel,
  meetVraag,
  metBrowser,
  naarDeVraag,
  rijen,
  test,
  wachtOp,
  wachtTot,
} from './hulp.mjs';

const TIK = 1000 / 18.2065;
const proef = metBrowser();

// The rows once two seconds of the page's clock have passed: some eighteen scroll steps of the
// title without less motion.
async function naTweeSeconden(pagina) {
  const begin = await pagina.evaluate(() => window.landwijzer.nu());
  await pagina.waitForFunction((begin) => window.landwijzer.nu() > begin + 2000, {}, begin);
  return rijen(pagina);
}

// Waits until the switch and the screen's description say `maal` (1: off) and the address
// holds it.
function wachtOpStand(pagina, maal) {
  return pagina.waitForFunction(
    (maal) => {
      const knop = document.getElementById('meerTijd');
      const uitleg = document.getElementById('uitleg').textContent;
      const adres = new URLSearchParams(location.search).get('tijd');
      if (maal === 1) {
        return (
          knop.textContent === 'Meer tijd: uit' &&
          knop.getAttribute('aria-pressed') === 'false' &&
          !uitleg.includes('Meer tijd') &&
          adres === null
        );
      }
      return (
        knop.textContent === `Meer tijd: ${maal}×` &&
        knop.getAttribute('aria-pressed') === 'true' &&
        uitleg.includes(`Meer tijd staat aan: ${maal} keer zo veel tijd voor elk antwoord.`) &&
        adres === String(maal)
      );
    },
    { timeout: 5000 },
    maal,
  );
}

test('the switch gives the next question twice the time, on the button, in words and in the address', async () => {
  const pagina = await proef.browser.newPage();
  await pagina.goto(`${proef.server.adres}?stil`);
  await wachtTot(pagina, isTitel, 20000, 'the title');
  await wachtOpStand(pagina, 1);
  await pagina.click('#meerTijd');
  await wachtOpStand(pagina, 2);
  // 400 ticks to the time-out, and the pause of 2 s (36 ticks) to its message.
  const meting = meetVraag(pagina, 90000);
  await naarDeVraag(pagina);
  const { duur } = await meting;
  const verwacht = (400 + 36) * TIK;
  assert.ok(Math.abs(duur - verwacht) <= TIK, `the message came after ${duur.toFixed(1)} ms`);
  await pagina.click('#meerTijd');
  await wachtOpStand(pagina, 1);
  await pagina.close();
});

test('"?tijd=3" is on from the start; a factor the game has not is off', async () => {
  const pagina = await proef.browser.newPage();
  for (const [adres, maal] of [
    ['?stil&tijd=3', 3],
    ['?stil&tijd=5', 1],
  ]) {
    await pagina.goto(`${proef.server.adres}${adres}`);
    await wachtTot(pagina, isTitel, 20000, 'the title');
    if (maal > 1) await wachtOpStand(pagina, maal);
    else
      await pagina.waitForFunction(
        () => document.getElementById('meerTijd').textContent === 'Meer tijd: uit',
        { timeout: 5000 },
      );
  }
  await pagina.close();
});

test('with less motion asked for, the title holds still while its clock runs', async () => {
  const bladeraar = await browser({ minderBeweging: true });
  try {
    const pagina = await bladeraar.newPage();
    await pagina.goto(`${proef.server.adres}?stil`);
    assert.ok(await pagina.evaluate(() => matchMedia('(prefers-reduced-motion: reduce)').matches));
    const titel = await wachtTot(pagina, isTitel, 20000, 'the title');
    assert.deepEqual(await naTweeSeconden(pagina), titel);
  } finally {
    await bladeraar.close();
  }
});

test(
  'less motion asked for while the page is open: the title comes to stand still',
  ALLEEN_CHROMIUM,
  async () => {
    const pagina = await proef.browser.newPage();
    await pagina.goto(`${proef.server.adres}?stil`);
    const titel = await wachtTot(pagina, isTitel, 20000, 'the title');
    await wachtOp(
      () => rijen(pagina),
      (nu) => !isDeepStrictEqual(nu, titel),
      'the title moving',
    );
    // The system's setting as chromium's DevTools protocol changes it (Emulation.setEmulatedMedia).
    await pagina.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
    await wachtOp(
      async () => isDeepStrictEqual(await rijen(pagina), await naTweeSeconden(pagina)),
      true,
      'the title standing still',
    );
    await pagina.close();
  },
);
