// A question in the browser: reached with Space, n, 1, Space; a right answer is good for 10
// points; the clock runs out 200 ticks after the question; a hidden tab holds the clock.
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

test('a hidden tab holds the clock and the game goes on where it stood, each time', async () => {
  const pagina = await nieuwSpel();
  const meting = meetVraag(pagina);
  const vraag = await naarDeVraag(pagina);
  // Another tab in front twice: this one hidden first for longer than the whole answer time,
  // then briefly, each time after a while in sight.
  for (const verborgen of [12000, 1000]) {
    await new Promise((r) => setTimeout(r, 1500));
    const ander = await proef.browser.newPage();
    const zicht = () => pagina.evaluate(() => document.visibilityState);
    await ander.bringToFront();
    await wachtOp(zicht, 'hidden', 'the tab hidden');
    await new Promise((r) => setTimeout(r, verborgen));
    await pagina.bringToFront();
    await wachtOp(zicht, 'visible', 'the tab in sight');
    await ander.close();
    assert.deepEqual(await rijen(pagina), vraag, 'the question is still on the screen');
  }
  const { duur, verborgen } = await meting;
  assert.ok(verborgen >= 13000, `hidden for ${verborgen.toFixed(0)} ms`);
  // The visible time before and after makes up the whole answer time and the pause.
  assert.ok(Math.abs(duur - TOT_DE_MELDING) <= TIK, `the message came after ${duur.toFixed(1)} ms`);
  await pagina.close();
});
