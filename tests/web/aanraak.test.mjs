// On a touch screen the page shows buttons for the keys, and they play the game: through the
// instructions question and the player count to a question, answered right.
import assert from 'node:assert/strict';
import {
  gevraagdePlaats,
  isTitel,
  juisteLetter,
  metBrowser,
  naarDeVraag,
  opRij,
  PROMPT,
  rijen,
  test,
  wachtOp,
  wachtOpVraag,
  wachtTot,
} from './hulp.mjs';

// A browser on a touch screen, and one without.
const proef = metBrowser({ aanraak: true });
const zonder = metBrowser();

// Taps the button of `toets` until `gevolg` stands on the screen (see drukTot).
async function tikTot(pagina, toets, gevolg) {
  for (let keer = 0; keer < 10; ++keer) {
    await pagina.tap(`#aanraaktoetsen button[data-toets="${toets}"]`);
    try {
      return await wachtTot(pagina, (s) => s.some((rij) => rij.includes(gevolg)), 1500);
    } catch {
      // tapped too early: again
    }
  }
  throw new Error(
    `"${gevolg}" never came after tapping ${toets}:\n${(await rijen(pagina)).join('\n')}`,
  );
}

test('the touch buttons show on a touch screen and answer a question', async () => {
  const pagina = await proef.browser.newPage();
  await pagina.setViewport({ width: 1024, height: 768, hasTouch: true, isMobile: true });
  await pagina.goto(`${proef.server.adres}?stil`);
  await wachtTot(pagina, isTitel, 20000, 'the title');
  assert.equal(await pagina.$eval('#aanraaktoetsen', (el) => el.hidden), false);
  await tikTot(pagina, ' ', 'Wilt U instrukties? (J/N)');
  await tikTot(pagina, 'N', 'Kies het aantal spelers');
  await tikTot(pagina, '1', 'SPELER  1');
  await tikTot(pagina, ' ', PROMPT);
  const vraag = await wachtOpVraag(pagina);
  const letter = juisteLetter(gevraagdePlaats(vraag));
  assert.ok(letter, `the place "${gevraagdePlaats(vraag)}" is in the table`);
  await pagina.tap(`#aanraaktoetsen button[data-toets="${letter}"]`);
  const goed = await wachtTot(pagina, (s) => opRij(s, 18, 'G O E D'), 10000, 'G O E D');
  assert.equal(goed[2].slice(4, 20), 'SCORE 1 :     10');
  await pagina.close();
});

test('without a touch screen the buttons stay away, and come with their switch', async () => {
  const pagina = await zonder.browser.newPage();
  await pagina.goto(`${zonder.server.adres}?stil`);
  await wachtTot(pagina, isTitel, 20000, 'the title');
  const verborgen = () => pagina.$eval('#aanraaktoetsen', (el) => el.hidden);
  assert.equal(await verborgen(), true);
  await pagina.click('#toetsenknop');
  await wachtOp(verborgen, false, 'the touch keys');
  await pagina.close();
});

// The keys a question needs, as the window shows them: those outside it or smaller than a finger.
const buitenBereik = (pagina) =>
  pagina.evaluate(() =>
    [...document.querySelectorAll('#aanraaktoetsen button[data-toets]')]
      .filter((knop) => knop.checkVisibility())
      .map((knop) => ({ toets: knop.dataset.toets, vak: knop.getBoundingClientRect() }))
      .filter(
        ({ vak }) =>
          vak.left < 0 ||
          vak.top < 0 ||
          vak.right > innerWidth ||
          vak.bottom > innerHeight ||
          vak.width < 44 ||
          vak.height < 44,
      )
      .map(({ toets, vak }) => `${toets} ${vak.left},${vak.top} ${vak.width}x${vak.height}`),
  );
const zichtbaar = (pagina) =>
  pagina.evaluate(() =>
    [...document.querySelectorAll('#aanraaktoetsen button[data-toets]')]
      .filter((knop) => knop.checkVisibility())
      .map((knop) => knop.dataset.toets)
      .join(''),
  );

test('on a phone at 100, 150 and 200 % zoom a question has A to L and Esc in the window', async () => {
  for (const [breedte, hoogte] of [
    [360, 640],
    [390, 844],
  ]) {
    for (const zoom of [1, 1.5, 2]) {
      const wat = `${breedte}x${hoogte} at ${zoom * 100} %`;
      const pagina = await proef.browser.newPage();
      await pagina.setViewport({
        width: Math.floor(breedte / zoom),
        height: Math.floor(hoogte / zoom),
        deviceScaleFactor: 2 * zoom,
        hasTouch: true,
        isMobile: true,
      });
      await pagina.goto(`${proef.server.adres}?stil&aanraak`);
      await naarDeVraag(pagina);
      await wachtOp(() => zichtbaar(pagina), 'EscapeABCDEFGHIJKL', `${wat}: the question's keys`);
      await wachtOp(() => buitenBereik(pagina), [], `${wat}: every key in reach`);
      await pagina.close();
    }
  }
});
