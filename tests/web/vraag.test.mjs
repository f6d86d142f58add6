// A question in the browser: reached with Space, n, 1, Space; a right answer is good for 10
// points; the clock runs out 200 ticks after the question, also when the tab was hidden.
import assert from 'node:assert/strict';
import {
  gevraagdePlaats,
  isTitel,
  juisteLetter,
  meetVraag,
  metBrowser,
  naarDeVraag,
  opRij,
  rijen,
  test,
  wachtOp,
  wachtTot,
} from './hulp.mjs';

const TIK = 1000 / 18.2065;
// The clock runs out at 200 ticks; the message follows the pause of 2 s, 36 whole ticks, later.
const TOT_DE_MELDING = (200 + 36) * TIK;
const proef = metBrowser();

async function nieuwSpel() {
  const pagina = await proef.browser.newPage();
  await pagina.goto(`${proef.server.adres}?stil`);
  return pagina;
}

test('Space, n, 1 and Space reach a question; the right letter is good for 10 points', async () => {
  const pagina = await nieuwSpel();
  const vraag = await naarDeVraag(pagina);
  assert.equal(vraag[0].slice(0, 11), ' LANDWIJZER');
  assert.equal(vraag[2].slice(4, 20), 'SCORE 1 :      0');
  assert.equal(vraag[7].slice(48, 61), 'A.  Groningen');
  assert.equal(vraag[18].slice(48, 61), 'L.  Flevoland');
  assert.equal(vraag[13].slice(4, 34), '║   Kies de provincie:       ║');
  const letter = juisteLetter(gevraagdePlaats(vraag));
  assert.ok(letter, `the place "${gevraagdePlaats(vraag)}" is in the table`);
  await pagina.keyboard.press(letter.toLowerCase());
  const goed = await wachtTot(pagina, (s) => opRij(s, 18, 'G O E D'), 10000, 'G O E D');
  assert.equal(goed[2].slice(4, 20), 'SCORE 1 :     10');
  assert.equal(goed[13][29], letter);
  assert.equal(goed[letter.charCodeAt(0) - 65 + 7].slice(42, 47), '════>');
  // Esc in the wait after the feedback ends the game: back to the title, no table.
  await pagina.keyboard.press('Escape');
  await wachtTot(pagina, isTitel, 5000, 'the title');
  await pagina.close();
});

test('the answer clock runs out 200 ticks after the question, within a tick', async () => {
  const pagina = await nieuwSpel();
  const meting = meetVraag(pagina);
  await naarDeVraag(pagina);
  const { duur } = await meting;
  assert.ok(Math.abs(duur - TOT_DE_MELDING) <= TIK, `the message came after ${duur.toFixed(1)} ms`);
  assert.equal((await rijen(pagina))[13][29], ' ', 'no answer was given');
  await pagina.close();
});

// Another tab in front of `pagina` for `ms` milliseconds.
async function verbergen(pagina, ms) {
  const ander = await proef.browser.newPage();
  const zicht = () => pagina.evaluate(() => document.visibilityState);
  await ander.bringToFront();
  await wachtOp(zicht, 'hidden', 'the tab hidden');
  await new Promise((r) => setTimeout(r, ms));
  await pagina.bringToFront();
  await wachtOp(zicht, 'visible', 'the tab in sight');
  await ander.close();
}

test('the clock keeps the time while the tab is hidden or the page is busy, as on the PC', async () => {
  const gevallen = [
    // a while hidden in the middle of the question, then a storm of resizes as a phone turns
    { wat: '2 s hidden', doe: (pagina) => verbergen(pagina, 2000) },
    {
      wat: 'a storm of resizes',
      async doe(pagina) {
        for (let i = 0; i < 40; ++i) {
          await pagina.setViewport(
            i % 2 ? { width: 800, height: 600 } : { width: 600, height: 800 },
          );
        }
      },
    },
  ];
  for (const { wat, doe } of gevallen) {
    const pagina = await nieuwSpel();
    const meting = meetVraag(pagina);
    await naarDeVraag(pagina);
    await new Promise((r) => setTimeout(r, 1500));
    await doe(pagina);
    const { duur, verborgen } = await meting;
    const alles = duur + verborgen;
    assert.ok(
      Math.abs(alles - TOT_DE_MELDING) <= TIK,
      `${wat}: the message after ${alles.toFixed(1)} ms`,
    );
    await pagina.close();
  }
});

test('a tab hidden past the answer time comes back with the question run out', async () => {
  const pagina = await nieuwSpel();
  const vraag = await naarDeVraag(pagina);
  await verbergen(pagina, 15000);
  const terug = Date.now();
  // What is left is the pause before the message: 36 ticks, and no answer can be given.
  const om = await wachtTot(pagina, (s) => opRij(s, 18, 'T I J D   I S   O M'), 5000, 'TIJD IS OM');
  assert.ok(
    Date.now() - terug < 36 * TIK + 1500,
    `${Date.now() - terug} ms after the tab came back`,
  );
  assert.equal(om[2].slice(4, 20), 'SCORE 1 :      0');
  assert.notDeepEqual(om, vraag);
  await pagina.close();
});
