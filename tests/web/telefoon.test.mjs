// The page on a phone, held sideways and upright: the screen gets the room the touch keys leave,
// sideways a character at least 12 CSS px high, upright the whole width and the suggestion to
// turn the phone, and every touch key and button at least 44 x 44 CSS px, all within the view;
// the full-screen switch puts the page over the whole screen.
import assert from 'node:assert/strict';
import { isTitel, metBrowser, test, wachtOp, wachtTot } from './hulp.mjs';

const proef = metBrowser({ aanraak: true });
// A phone's whole screen, held sideways, for the page in full screen.
const dwars = metBrowser({ aanraak: true, scherm: { breedte: 844, hoogte: 390 } });

// The layout as the page has it: the screen's rectangle and its room, and every button or link.
const indeling = (pagina) =>
  pagina.evaluate(() => {
    const vlak = (el) => {
      const { x, y, width, height } = el.getBoundingClientRect();
      return { x, y, breedte: width, hoogte: height };
    };
    return {
      scherm: vlak(document.getElementById('scherm')),
      ruimte: vlak(document.getElementById('ruimte')),
      doelen: [...document.querySelectorAll('button, a')]
        .filter((el) => el.checkVisibility())
        .map((el) => ({ naam: el.id || el.textContent, ...vlak(el) })),
      view: { breedte: innerWidth, hoogte: innerHeight },
    };
  });

// Upright, the screen spans the phone's width, and a row under 12 CSS px suggests turning it.
const houdingen = [
  { wat: 'sideways', width: 844, height: 390, letterMinstens: 12, draaien: false },
  { wat: 'upright', width: 390, height: 844, letterMinstens: 0, draaien: true },
  { wat: 'upright', width: 360, height: 640, letterMinstens: 0, draaien: true },
];

for (const { wat, width, height, letterMinstens, draaien } of houdingen) {
  test(`a phone held ${wat} (${width}x${height}): the screen takes the room the keys leave, every target 44 px`, async () => {
    const pagina = await proef.browser.newPage();
    await pagina.setViewport({
      width,
      height,
      deviceScaleFactor: 3,
      isMobile: true,
      hasTouch: true,
    });
    await pagina.goto(`${proef.server.adres}?stil`);
    await wachtTot(pagina, isTitel, 20000, 'the title');
    const { scherm, ruimte, doelen, view } = await indeling(pagina);
    const letter = scherm.hoogte / 25;
    assert.ok(letter >= letterMinstens, `a character ${letter} px high`);
    if (wat === 'upright') {
      assert.ok(scherm.breedte >= view.breedte - 80 / 3, `the screen ${scherm.breedte} px wide`);
    }
    const raad = await pagina.$eval('#draaien', (el) => el.checkVisibility() && el.textContent);
    assert.equal(raad, draaien && 'Draai de telefoon voor grotere letters.');
    // Cells of whole device pixels leave at most one device pixel a cell of the room unused.
    assert.ok(
      scherm.breedte >= ruimte.breedte - 80 / 3 || scherm.hoogte >= ruimte.hoogte - 25 / 3,
      `the screen ${scherm.breedte}x${scherm.hoogte} in a room of ${ruimte.breedte}x${ruimte.hoogte}`,
    );
    const toetsen = doelen.filter(
      (d) => d.naam.length <= 2 || ['Esc', 'Spatie', 'Enter'].includes(d.naam),
    );
    assert.ok(toetsen.length >= 34, `${toetsen.length} touch keys shown`);
    for (const doel of doelen) {
      const tekst = JSON.stringify(doel);
      assert.ok(doel.breedte >= 44 && doel.hoogte >= 44, tekst);
      assert.ok(
        doel.x >= 0 &&
          doel.y >= 0 &&
          doel.x + doel.breedte <= view.breedte + 0.5 &&
          doel.y + doel.hoogte <= view.hoogte + 0.5,
        `${tekst} within ${view.breedte}x${view.hoogte}`,
      );
      const over =
        doel.x < scherm.x + scherm.breedte &&
        scherm.x < doel.x + doel.breedte &&
        doel.y < scherm.y + scherm.hoogte &&
        scherm.y < doel.y + doel.hoogte;
      assert.ok(!over, `${tekst} lies over the screen`);
    }
    await pagina.close();
  });
}

test('the full-screen switch puts the page over the whole screen and back', async () => {
  const pagina = await dwars.browser.newPage();
  await pagina.setViewport({ width: 844, height: 390, isMobile: true, hasTouch: true });
  await pagina.goto(`${dwars.server.adres}?stil`);
  await wachtTot(pagina, isTitel, 20000, 'the title');
  const stand = () =>
    pagina.$eval('#volscherm', (knop) => ({
      tekst: knop.textContent,
      ingedrukt: knop.getAttribute('aria-pressed'),
      vol: document.fullscreenElement !== null,
    }));
  assert.deepEqual(await stand(), { tekst: 'Volledig scherm', ingedrukt: 'false', vol: false });
  // A phone's low window folds the bar: its button first.
  await pagina.tap('#menu');
  await pagina.tap('#volscherm');
  // The button follows the page's fullscreenchange, which comes after the change itself.
  await wachtOp(stand, { tekst: 'Scherm terug', ingedrukt: 'true', vol: true }, 'full screen');
  // The tap gave the focus back to the game's screen.
  await wachtOp(() => pagina.evaluate(() => document.activeElement.id), 'beeld', 'the focus');
  await pagina.tap('#menu');
  await pagina.tap('#volscherm');
  await wachtOp(stand, { tekst: 'Volledig scherm', ingedrukt: 'false', vol: false }, 'back');
  await pagina.close();
});
