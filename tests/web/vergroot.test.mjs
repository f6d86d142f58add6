// The page zoomed, as a pupil with low vision has it: browser zoom on a laptop of 1280x800 keeps
// the game's screen at least 90 % of its size in device pixels at 100 %, the bar's buttons within
// reach (folded into "Menu" where it has no room); on a phone zoomed or with larger text every
// touch key can be scrolled to and tapped, its label whole, and the screen keeps most of the
// phone's width. A zoom is a CSS window that much smaller at that many more device pixels to a
// CSS pixel.
import assert from 'node:assert/strict';
import { isTitel, metBrowser, test, wachtTot } from './hulp.mjs';

// A laptop without a touch screen, and a phone with one.
const laptop = metBrowser();
const telefoon = metBrowser({ aanraak: true });

// The page at `zoom` on a device of `breedte` x `hoogte` CSS px at 100 %, at its title.
async function gezoomd(
  { breedte, hoogte, dpr = 1, zoom = 1, aanraak = false, tekst = null },
  adres = '?stil',
) {
  const proef = aanraak ? telefoon : laptop;
  const pagina = await proef.browser.newPage();
  await pagina.setViewport({
    width: Math.round(breedte / zoom),
    height: Math.round(hoogte / zoom),
    deviceScaleFactor: dpr * zoom,
    isMobile: aanraak,
    hasTouch: aanraak,
  });
  // A larger text size, as a user style sets it.
  if (tekst)
    await pagina.evaluateOnNewDocument((px) => {
      document.addEventListener('DOMContentLoaded', () => {
        const stijl = document.createElement('style');
        stijl.textContent = `html, body { font-size: ${px}px !important; }`;
        document.head.append(stijl);
      });
    }, tekst);
  await pagina.goto(`${proef.server.adres}${adres}`);
  await wachtTot(pagina, isTitel, 20000, 'the title');
  return pagina;
}

// The screen's size in device pixels once it has been fitted to its room (a fitted screen stays).
const schermMaat = (pagina) =>
  pagina.evaluate(async () => {
    const doek = document.getElementById('scherm');
    const ruimte = document.getElementById('ruimte');
    const ratio = devicePixelRatio;
    const past = () =>
      doek.width > 0 &&
      (Math.abs(doek.width / ratio - ruimte.clientWidth) < 80 / ratio + 1 ||
        Math.abs(doek.height / ratio - ruimte.clientHeight) < 25 / ratio + 1);
    for (let keer = 0; keer < 100 && !past(); ++keer)
      await new Promise((r) => requestAnimationFrame(r));
    return { breedte: doek.width, hoogte: doek.height, css: doek.getBoundingClientRect().width };
  });

// Whether `kiezer`'s element can be reached: scrolled into view, its middle is itself (nothing
// lies over it, nothing clips it), at least 44 x 44 CSS px, its label within it.
const bereikbaar = (pagina, kiezer) =>
  pagina.$eval(kiezer, (el) => {
    el.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    const { x, y, width, height } = el.getBoundingClientRect();
    const midden = document.elementFromPoint(x + width / 2, y + height / 2);
    return {
      naam: el.id || el.dataset.toets || el.textContent,
      bovenop: el.contains(midden),
      binnen: x >= 0 && y >= 0 && x + width <= innerWidth + 0.5 && y + height <= innerHeight + 0.5,
      groot: width >= 44 && height >= 44,
      label: el.scrollWidth <= el.clientWidth + 1 && el.scrollHeight <= el.clientHeight + 1,
    };
  });

const LAPTOP = { breedte: 1280, hoogte: 800 };

test('browser zoom up to 400 % on a laptop keeps the screen at 90 % or more, the buttons in reach', async () => {
  const eerst = await gezoomd(LAPTOP);
  const bij100 = await schermMaat(eerst);
  await eerst.close();
  for (const zoom of [1.25, 1.5, 2, 3, 4]) {
    const pagina = await gezoomd({ ...LAPTOP, zoom });
    const maat = await schermMaat(pagina);
    assert.ok(
      maat.breedte >= 0.9 * bij100.breedte && maat.hoogte >= 0.9 * bij100.hoogte,
      `at ${zoom * 100} %: ${maat.breedte}x${maat.hoogte}, at 100 % ${bij100.breedte}x${bij100.hoogte}`,
    );
    const knoppen = await pagina.$$eval('#balk button:not([hidden]), #balk a', (lijst) =>
      lijst.filter((el) => el.id !== 'menu').map((el) => (el.id ? `#${el.id}` : 'a')),
    );
    assert.ok(knoppen.length >= 5, knoppen.join(' '));
    // Folded, the bar opens with its one button.
    const gevouwen = await pagina.$eval('#menu', (knop) => knop.checkVisibility());
    if (gevouwen) {
      await pagina.click('#menu');
      await pagina.waitForFunction(() => document.getElementById('geluid').checkVisibility(), {
        timeout: 5000,
      });
    }
    for (const knop of knoppen) {
      const stand = await bereikbaar(pagina, knop === 'a' ? '#balk a' : knop);
      assert.deepEqual(
        stand,
        { naam: stand.naam, bovenop: true, binnen: true, groot: true, label: true },
        `at ${zoom * 100} %`,
      );
    }
    await pagina.close();
  }
});

const telefoons = [
  { breedte: 360, hoogte: 640, zoom: 1.5 },
  { breedte: 360, hoogte: 640, zoom: 2 },
  { breedte: 390, hoogte: 844, zoom: 1.5 },
  { breedte: 390, hoogte: 844, zoom: 2 },
  { breedte: 360, hoogte: 640, tekst: 28 },
  { breedte: 390, hoogte: 844, tekst: 28 },
];

for (const { breedte, hoogte, zoom = 1, tekst = null } of telefoons) {
  const wat = tekst ? `with ${tekst} px text` : `at ${zoom * 100} %`;
  test(`a phone of ${breedte}x${hoogte} ${wat}: every touch key in reach, the screen most of the width`, async () => {
    const pagina = await gezoomd({ breedte, hoogte, dpr: 3, zoom, aanraak: true, tekst });
    const maat = await schermMaat(pagina);
    const venster = await pagina.evaluate(() => innerWidth);
    assert.ok(maat.css >= 0.75 * venster, `the screen ${maat.css} px of ${venster}`);
    const toetsen = await pagina.$$eval('#aanraaktoetsen button', (lijst) =>
      lijst.map((knop) => knop.dataset.toets),
    );
    assert.equal(toetsen.length, 34);
    for (const toets of toetsen) {
      const stand = await bereikbaar(pagina, `#aanraaktoetsen button[data-toets="${toets}"]`);
      assert.deepEqual(
        stand,
        { naam: stand.naam, bovenop: true, binnen: true, groot: true, label: true },
        `the key ${JSON.stringify(toets)}`,
      );
    }
    await pagina.close();
  });
}
