// The page in WebKit on a school's kind of host: under a strict Content-Security-Policy with
// 'wasm-unsafe-eval' it is as without one and nothing is blocked; without it the page says what
// the host must allow; opened from disk, index.html says that it needs a web server, and the
// one-file build plays a game to the table and has its row after a reload.
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { isTitel, opRij, serveer, SITE, speelEenSpel, wachtOp, wachtTot } from '../hulp.mjs';
import { fouten, OVERSLAAN, pagina, siteMetFoutenvanger, webkit } from './webkit.mjs';

const beleid = (script) =>
  `default-src 'self'; script-src ${script}; style-src 'self'; img-src 'self' data:; ` +
  "font-src 'self'; connect-src 'self'; worker-src 'self'; manifest-src 'self'";

let site;
let browser;
let stick;
before(async () => {
  if (OVERSLAAN) return;
  site = siteMetFoutenvanger();
  stick = mkdtempSync(join(tmpdir(), 'landwijzer-stick-'));
  copyFileSync(join(SITE, '../landwijzer.html'), join(stick, 'landwijzer.html'));
  browser = await webkit();
});
after(async () => {
  await browser?.stop();
  site?.weg();
  if (stick) rmSync(stick, { recursive: true, force: true });
});

// How the page looks once the game runs and its font is there: the colours, the bar, the size of
// the game's screen, the text for a screen reader out of sight, the font.
async function stand(p) {
  await wachtTot(p, isTitel, 20000, 'the title');
  return p.evaluate(async () => {
    const gezichten = await document.fonts.load('16px "Landwijzer DejaVu Sans Mono"');
    const maat = (id) => document.getElementById(id).getBoundingClientRect();
    return {
      achtergrond: getComputedStyle(document.body).backgroundColor,
      balk: getComputedStyle(document.getElementById('balk')).display,
      scherm: Math.round(maat('scherm').width),
      tekst: maat('tekst').width <= 1,
      lettertype: gezichten.length,
    };
  });
}

// The page served with `koppen`, loaded in WebKit: `doe(p)` with the page.
async function geladen(koppen, doe) {
  const server = await serveer({ map: site.map, koppen });
  try {
    await browser.sessie.get(`${server.adres}?stil`);
    return await doe(pagina(browser.sessie));
  } finally {
    await server.sluit();
  }
}

test(
  'WebKit: under a strict policy with wasm-unsafe-eval the page is as without one, nothing blocked',
  { skip: OVERSLAAN },
  async () => {
    const zonder = await geladen({}, stand);
    assert.equal(zonder.achtergrond, 'rgb(0, 0, 0)');
    assert.ok(zonder.scherm > 600, `the screen ${zonder.scherm} px wide`);
    const koppen = { 'Content-Security-Policy': beleid("'self' 'wasm-unsafe-eval'") };
    await geladen(koppen, async (p) => {
      assert.deepEqual(await stand(p), zonder);
      assert.deepEqual(await fouten(browser.sessie), []);
    });
  },
);

test(
  'WebKit: without wasm-unsafe-eval the page says that the host must allow it in script-src',
  { skip: OVERSLAAN },
  async () => {
    await geladen({ 'Content-Security-Policy': beleid("'self'") }, (p) =>
      wachtOp(
        () => p.evaluate(() => document.getElementById('voortgang').innerText),
        (tekst) =>
          tekst.includes(
            'Het spel kan hier niet starten: de website staat WebAssembly niet toe. De ' +
              "beheerder van de website moet 'wasm-unsafe-eval' toestaan in script-src van de " +
              'Content-Security-Policy.',
          ),
        'the host told what to allow',
      ),
    );
  },
);

test(
  'WebKit: index.html from disk says that the game needs a web server, and how',
  { skip: OVERSLAAN },
  async () => {
    await browser.sessie.get(pathToFileURL(join(SITE, 'index.html')).href);
    const p = pagina(browser.sessie);
    await wachtOp(
      () => p.evaluate(() => document.getElementById('voortgang').innerText),
      (tekst) =>
        tekst.includes('LANDWIJZER heeft een webserver nodig') &&
        tekst.includes('./build.sh web') &&
        tekst.includes('landwijzer.html'),
      'the need of a web server said',
    );
  },
);

test(
  'WebKit: the one-file build plays from disk: a game to the table, and its row after a reload',
  { skip: OVERSLAAN },
  async () => {
    const { sessie } = browser;
    await sessie.get(`${pathToFileURL(join(stick, 'landwijzer.html')).href}?stil`);
    const p = pagina(sessie);
    await speelEenSpel(p, 1);
    await wachtTot(p, (s) => opRij(s, 25, 'Voer uw naam in'), 5000, 'the name entry');
    await p.keyboard.type('Stick');
    await p.keyboard.press('Enter');
    const rij = ' 1.  Stick                    10';
    // The closing wait comes once the table is kept; the row shows while it is typed.
    await wachtTot(
      p,
      (s) => opRij(s, 12, rij) && opRij(s, 25, 'Druk op de spatiebalk'),
      5000,
      'the row in the table kept',
    );
    await sessie.navigate().refresh();
    await speelEenSpel(p, 0);
    await wachtTot(p, (s) => opRij(s, 12, rij), 5000, 'the row after the reload');
  },
);
