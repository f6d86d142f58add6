// The high scores in the browser: a whole game ends in the table, a name typed with an accent is
// in the downloaded LANDWIJ.HS byte for byte, and a reload of the page still has it; a loaded file
// and a browser without storage are treated as files on disk are.
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { cursor, metBrowser, naarDeVraag, opRij, rijen, speelEenSpel, typTeken, wachtTot }
  from './hulp.mjs';

const proef = metBrowser();
let map;
before(() => {
  map = mkdtempSync(join(tmpdir(), 'landwijzer-download-'));
});
after(() => {
  rmSync(map, { recursive: true, force: true });
});

// Clicks "Scores downloaden" and gives the bytes of the file the browser saved.
async function downloaden(pagina) {
  const bestand = join(map, 'LANDWIJ.HS');
  rmSync(bestand, { force: true });
  const cdp = await pagina.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: map });
  await pagina.click('#downloaden');
  const einde = Date.now() + 10000;
  while (!existsSync(bestand) && Date.now() < einde) await new Promise((r) => setTimeout(r, 50));
  await cdp.detach();
  return readFileSync(bestand);
}

test('a game ends in the table; the name with its accent is in LANDWIJ.HS and after a reload', async () => {
  const pagina = await proef.chromium.newPage();
  await pagina.goto(`${proef.server.adres}?stil`);
  const spel = await speelEenSpel(pagina, 1);
  assert.ok(spel.vragen >= 4, `${spel.vragen} questions`);
  assert.ok(spel.hoogsteScoreRegel.includes('HOOGSTE SCORE :      0'), spel.hoogsteScoreRegel);
  await wachtTot(pagina, (s) => opRij(s, 25, 'Voer uw naam in'), 5000, 'the name entry');
  assert.deepEqual(await cursor(pagina), { rij: 12, kolom: 30, zichtbaar: true });

  // "Jxrgen", back to the x with Home and Right, and ü over it.
  await pagina.keyboard.type('Jxrgen');
  await pagina.keyboard.press('Home');
  await pagina.keyboard.press('ArrowRight');
  await typTeken(pagina, 'ü');
  await pagina.keyboard.press('Enter');
  const tabel = await wachtTot(pagina, (s) => opRij(s, 25, 'Druk op de spatiebalk'), 5000, 'the wait');
  assert.ok(opRij(tabel, 12, ' 1.  Jürgen                   10'), tabel.join('\n'));

  // The name in CP437 filled with blanks, the score little-endian, the rows never played 15 NUL
  // bytes and 0: 190 bytes.
  const verwacht = Buffer.concat([Buffer.from('4a817267656e2020202020202020200a000000', 'hex'),
    Buffer.alloc(9 * 19)]);
  assert.deepEqual(await downloaden(pagina), verwacht);

  // A new start of the page reads it back: the play screen shows it as the best score.
  await pagina.reload();
  const tweede = await speelEenSpel(pagina, 0);
  assert.ok(tweede.hoogsteScoreRegel.includes('HOOGSTE SCORE :     10'), tweede.hoogsteScoreRegel);
  const weer = await wachtTot(pagina, (s) => opRij(s, 25, 'Druk op de spatiebalk'), 5000, 'the table');
  assert.ok(opRij(weer, 12, ' 1.  Jürgen                   10'), weer.join('\n'));
  assert.ok(!(await rijen(pagina)).join('\n').includes('Voer uw naam in'));
  assert.deepEqual(await downloaden(pagina), verwacht);
  await pagina.close();
});

test('two tabs that both started on an empty table each keep their row in LANDWIJ.HS', async () => {
  // The page's storage emptied first: what the tests before kept is gone.
  const eerste = await proef.chromium.newPage();
  await eerste.goto(`${proef.server.adres}?stil`);
  await eerste.evaluate(() => localStorage.clear());
  await eerste.reload();
  const tweede = await proef.chromium.newPage();
  await tweede.goto(`${proef.server.adres}?stil`);
  await wachtTot(tweede, (s) => opRij(s, 21, 'ZOR Software'), 20000, 'the title');
  // One after the other: a tab in the background holds its clock.
  const spelen = async (pagina, goed, naam) => {
    await pagina.bringToFront();
    await speelEenSpel(pagina, goed);
    await wachtTot(pagina, (s) => opRij(s, 25, 'Voer uw naam in'), 5000, 'the name entry');
    await pagina.keyboard.type(naam);
    await pagina.keyboard.press('Enter');
    return wachtTot(pagina, (s) => opRij(s, 25, 'Druk op de spatiebalk'), 5000, 'the wait');
  };
  await spelen(eerste, 1, 'Anna');
  await spelen(tweede, 2, 'Bert');
  const rij = (naam, score) => {
    const bytes = Buffer.alloc(19);
    bytes.write(naam.padEnd(15), 0, 'latin1');
    bytes.writeInt32LE(score, 15);
    return bytes;
  };
  const verwacht = Buffer.concat([rij('Bert', 20), rij('Anna', 10), Buffer.alloc(8 * 19)]);
  assert.deepEqual(await downloaden(tweede), verwacht);
  // The first tab has the second one's row too, for its next game.
  await eerste.bringToFront();
  assert.deepEqual(await downloaden(eerste), verwacht);
  await eerste.close();
  await tweede.close();
});

test('a loaded file of 100 bytes is read as from disk, and kept as it is', async () => {
  // Records 1-5 whole (record 1 "Truus" with 50), record 6 cut off after 5 bytes.
  const bytes = Buffer.alloc(100);
  bytes.write('Truus          ', 0, 'latin1');
  bytes.writeInt32LE(50, 15);
  const bestand = join(map, 'kort.hs');
  writeFileSync(bestand, bytes);
  const pagina = await proef.chromium.newPage();
  await pagina.goto(`${proef.server.adres}?stil`);
  await wachtTot(pagina, (s) => opRij(s, 21, 'ZOR Software'), 20000, 'the title');
  const herladen = pagina.waitForNavigation();
  await (await pagina.$('#bestand')).uploadFile(bestand);
  await herladen;
  const vraag = await naarDeVraag(pagina);
  assert.ok(opRij(vraag, 4, 'HOOGSTE SCORE :     50'), vraag.join('\n'));
  const melding = await pagina.$eval('#melding', (el) => el.textContent);
  assert.ok(melding.includes('kort.hs') && melding.includes('100 bytes'), melding);
  assert.deepEqual(await downloaden(pagina), bytes);
  await pagina.close();
});

test('without storage in the browser the game says so itself, as of a write-protected disk', async () => {
  const pagina = await proef.chromium.newPage();
  await pagina.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'localStorage', {
      get() {
        throw new DOMException('no storage for this page', 'SecurityError');
      },
    });
  });
  await pagina.goto(`${proef.server.adres}?stil`);
  const scherm = await wachtTot(pagina, (s) => s.some((rij) => rij.includes('HIGH-SCORES')), 10000,
    'the disk error');
  assert.ok(scherm.some((rij) => rij.includes('HIGH-SCORES KUNNEN NIET BEHANDELD WORDEN')));
  const melding = await pagina.$eval('#melding', (el) => el.textContent);
  assert.ok(melding.includes('bewaart niets'), melding);
  // A key, and the game goes on to its title.
  await pagina.keyboard.press('Space');
  await wachtTot(pagina, (s) => opRij(s, 21, 'ZOR Software'), 20000, 'the title');
  await pagina.close();
});
