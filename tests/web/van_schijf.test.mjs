// Opened from disk, as a teacher double-clicks a file: the site's index.html says at once that the
// game needs a web server and how to have one; the one-file build (build-web/landwijzer.html),
// alone in a folder as on a stick, plays a game to the table and has its row after a reload.
import assert from 'node:assert/strict';
import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before } from 'node:test';
import { browser, opRij, SITE, speelEenSpel, test, wachtOp, wachtTot } from './hulp.mjs';

const EEN_BESTAND = join(SITE, '../landwijzer.html');

let bladeraar;
let stick;
before(async () => {
  stick = mkdtempSync(join(tmpdir(), 'landwijzer-stick-'));
  copyFileSync(EEN_BESTAND, join(stick, 'landwijzer.html'));
  bladeraar = await browser();
});
after(async () => {
  await bladeraar?.close();
  rmSync(stick, { recursive: true, force: true });
});

test('index.html from disk says that the game needs a web server, and how', async () => {
  const pagina = await bladeraar.newPage();
  await pagina.goto(pathToFileURL(join(SITE, 'index.html')).href);
  await wachtOp(
    () => pagina.$eval('#voortgang', (vak) => vak.innerText),
    (tekst) =>
      tekst.includes('LANDWIJZER heeft een webserver nodig') &&
      tekst.includes('./build.sh web') &&
      tekst.includes('landwijzer.html'),
    'the need of a web server said',
  );
  await pagina.close();
});

test('the one-file build plays from disk: a game to the table, and its row after a reload', async () => {
  const pagina = await bladeraar.newPage();
  const fouten = [];
  pagina.on('pageerror', (fout) => fouten.push(String(fout)));
  await pagina.goto(`${pathToFileURL(join(stick, 'landwijzer.html')).href}?stil`);
  await speelEenSpel(pagina, 1);
  await wachtTot(pagina, (s) => opRij(s, 25, 'Voer uw naam in'), 5000, 'the name entry');
  await pagina.keyboard.type('Stick');
  await pagina.keyboard.press('Enter');
  const rij = ' 1.  Stick                    10';
  // The closing wait comes once the table is kept; the row shows while it is typed.
  await wachtTot(
    pagina,
    (s) => opRij(s, 12, rij) && opRij(s, 25, 'Druk op de spatiebalk'),
    5000,
    'the row in the table kept',
  );
  await pagina.reload();
  await speelEenSpel(pagina, 0);
  await wachtTot(pagina, (s) => opRij(s, 12, rij), 5000, 'the row after the reload');
  assert.deepEqual(fouten, []);
  await pagina.close();
});

test("the one-file build carries the font's licence, shown by the bar's Lettertype", async () => {
  const pagina = await bladeraar.newPage();
  await pagina.goto(`${pathToFileURL(join(stick, 'landwijzer.html')).href}?stil`);
  await pagina.waitForSelector('#balk a');
  await pagina.click('#balk a');
  await wachtOp(
    () =>
      pagina.$eval('#lettertype', (licentie) => ({
        getoond: licentie.getBoundingClientRect().height > 0,
        vera: licentie.innerText.includes('Bitstream Vera'),
      })),
    { getoond: true, vera: true },
    'the licence shown',
  );
  await pagina.close();
});
