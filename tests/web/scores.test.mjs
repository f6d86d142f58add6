// The high scores in the browser: a whole game ends in the table, a name typed with an accent is
// in the downloaded LANDWIJ.HS byte for byte, and a reload of the page still has it; a loaded file
// and a browser without storage are treated as files on disk are; a loaded file replaces a kept
// table only when the player says so, and storage that takes nothing new keeps its table.
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before } from 'node:test';
import {
  ALLEEN_CHROMIUM,
  SITE,
  cursor,
  downloaden,
  isTitel,
  metBrowser,
  naarDeVraag,
  opRij,
  record,
  rijen,
  speelEenSpel,
  tabelWeg,
  test,
  typTeken,
  wachtOp,
  wachtTot,
} from './hulp.mjs';

const proef = metBrowser();
let map;
before(() => {
  map = mkdtempSync(join(tmpdir(), 'landwijzer-bestand-'));
});
after(() => {
  rmSync(map, { recursive: true, force: true });
});

test('a game ends in the table; the name with its accent is in LANDWIJ.HS and after a reload', async () => {
  const pagina = await proef.browser.newPage();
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
  const tabel = await wachtTot(
    pagina,
    (s) => opRij(s, 25, 'Druk op de spatiebalk'),
    5000,
    'the wait',
  );
  assert.ok(opRij(tabel, 12, ' 1.  Jürgen                   10'), tabel.join('\n'));

  // The name in CP437 filled with blanks, the score little-endian, the rows never played 15 NUL
  // bytes and 0: 190 bytes.
  const verwacht = Buffer.concat([
    Buffer.from('4a817267656e2020202020202020200a000000', 'hex'),
    Buffer.alloc(9 * 19),
  ]);
  assert.deepEqual(await downloaden(pagina), verwacht);

  // A new start of the page reads it back: the play screen shows it as the best score.
  await pagina.reload();
  const tweede = await speelEenSpel(pagina, 0);
  assert.ok(tweede.hoogsteScoreRegel.includes('HOOGSTE SCORE :     10'), tweede.hoogsteScoreRegel);
  const weer = await wachtTot(
    pagina,
    (s) => opRij(s, 25, 'Druk op de spatiebalk'),
    5000,
    'the table',
  );
  assert.ok(opRij(weer, 12, ' 1.  Jürgen                   10'), weer.join('\n'));
  assert.ok(!(await rijen(pagina)).join('\n').includes('Voer uw naam in'));
  assert.deepEqual(await downloaden(pagina), verwacht);
  await pagina.close();
});

test('a loaded file is read as from disk, kept as it is, and its length told only when not 190', async () => {
  const gevallen = [
    {
      // Records 1-5 whole (record 1 "Truus" with 50), record 6 cut off after 5 bytes.
      naam: 'kort.hs',
      bytes: Buffer.concat([record('Truus', 50), Buffer.alloc(100 - 19)]),
      melding:
        'kort.hs is geladen als LANDWIJ.HS. Het is 100 bytes in plaats van 190: wat ' +
        'ontbreekt telt als lege rijen.',
    },
    {
      naam: 'heel.hs',
      bytes: Buffer.concat([record('Truus', 50), Buffer.alloc(9 * 19)]),
      melding: 'heel.hs is geladen als LANDWIJ.HS.',
    },
  ];
  for (const geval of gevallen) {
    const bestand = join(map, geval.naam);
    writeFileSync(bestand, geval.bytes);
    const pagina = await proef.browser.newPage();
    // No table kept yet (an earlier game may have left one), so the file is taken without a question.
    await pagina.goto(`${proef.server.adres}?stil`);
    await tabelWeg(pagina);
    await pagina.reload();
    await wachtTot(pagina, (s) => opRij(s, 21, 'ZOR Software'), 20000, 'the title');
    const herladen = pagina.waitForNavigation();
    await (await pagina.$('#bestand')).uploadFile(bestand);
    await herladen;
    const vraag = await naarDeVraag(pagina);
    assert.ok(opRij(vraag, 4, 'HOOGSTE SCORE :     50'), `${geval.naam}\n${vraag.join('\n')}`);
    await wachtOp(
      () => pagina.$eval('#melding', (el) => el.textContent),
      geval.melding,
      'the notice',
    );
    assert.deepEqual(await downloaden(pagina), geval.bytes, geval.naam);
    await pagina.close();
  }
});

test('without storage in the browser the game says so itself, as of a write-protected disk', async () => {
  const pagina = await proef.browser.newPage();
  await pagina.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'localStorage', {
      get() {
        throw new DOMException('no storage for this page', 'SecurityError');
      },
    });
  });
  await pagina.goto(`${proef.server.adres}?stil`);
  const melding = await wachtOp(
    () => pagina.$eval('#melding', (el) => el.textContent),
    (tekst) => tekst.includes('bewaart niets'),
    'the notice',
  );
  // The cause is named: the browser allows this page no storage.
  assert.ok(melding.includes('geen opslag toe (SecurityError)'), melding);
  // The table that could be read (an empty one) is shown, and at the end of a game the game
  // says that its row cannot be kept, then goes on.
  await wachtTot(pagina, isTitel, 20000, 'the title');
  await speelEenSpel(pagina, 1);
  await wachtTot(pagina, (s) => opRij(s, 25, 'Voer uw naam in'), 5000, 'the name entry');
  await pagina.keyboard.press('Enter');
  await wachtTot(
    pagina,
    (s) => s.some((rij) => rij.includes('HIGH-SCORES KUNNEN NIET BEHANDELD WORDEN')),
    10000,
    'the disk error',
  );
  await pagina.keyboard.press(' ');
  await wachtTot(pagina, (s) => opRij(s, 25, 'Druk op de spatiebalk'), 10000, 'the closing wait');
  await pagina.close();
});

// The page with the table `bytes` kept, at its title; `voorDeStart` runs in the page before its
// scripts from then on.
async function metTabel(bytes, voorDeStart = () => {}) {
  const pagina = await proef.browser.newPage();
  await pagina.goto(`${proef.server.adres}?stil`);
  await pagina.evaluate(
    (tekst) => localStorage.setItem('landwijzer/LANDWIJ.HS', tekst),
    bytes.toString('latin1'),
  );
  await pagina.evaluateOnNewDocument(voorDeStart);
  await pagina.reload();
  await wachtTot(pagina, isTitel, 20000, 'the title');
  return pagina;
}

test('a loaded file over a kept table asks first, shows the rows that go, and keeps them to download', async () => {
  const kept = Buffer.concat([record('Kees', 70), record('Ans', 40), Buffer.alloc(8 * 19)]);
  const pagina = await metTabel(kept);
  const melding = () => pagina.$eval('#melding', (el) => el.textContent);
  const vraag = () => pagina.$eval('#vervangen', (el) => ({ open: el.open, tekst: el.innerText }));

  // A 0-byte file, and the player says no: nothing changes.
  const leeg = join(map, 'leeg.hs');
  writeFileSync(leeg, Buffer.alloc(0));
  await (await pagina.$('#bestand')).uploadFile(leeg);
  await pagina.waitForSelector('#vervangen[open]');
  const eerste = await vraag();
  for (const deel of ['leeg.hs', '190 bytes', 'Kees 70', 'Ans 40', '0 bytes']) {
    assert.ok(eerste.tekst.includes(deel), `"${deel}" not in the question:\n${eerste.tekst}`);
  }
  await pagina.click('#vervangenNee');
  // The dialog's close is handled after the click: the notice follows it.
  await wachtOp(async () => (await vraag()).open, false, 'the question closed');
  await wachtOp(melding, 'leeg.hs is niet geladen. Er is niets veranderd.', 'the notice');
  assert.deepEqual(await downloaden(pagina), kept);

  // A picture, and the player says yes: it is the file now, and the replaced table can be had.
  const plaatje = join(SITE, 'pictogram-192.png');
  await (await pagina.$('#bestand')).uploadFile(plaatje);
  await pagina.waitForSelector('#vervangen[open]');
  assert.ok((await vraag()).tekst.includes('Kees 70'));
  const herladen = pagina.waitForNavigation();
  await pagina.click('#vervangenJa');
  await herladen;
  await wachtTot(pagina, isTitel, 20000, 'the title');
  await wachtOp(melding, (m) => m.includes('pictogram-192.png is geladen'), 'the notice');
  assert.deepEqual(await downloaden(pagina), readFileSync(plaatje));
  assert.deepEqual(await downloaden(pagina, '#vervangenScores', 'LANDWIJ-vervangen.HS'), kept);
  await pagina.close();
});

test('the same file chosen again after "Niet vervangen" or Esc asks again', async () => {
  const kept = Buffer.concat([record('Kees', 70), Buffer.alloc(9 * 19)]);
  const pagina = await metTabel(kept);
  const bestand = join(map, 'nogmaals.hs');
  writeFileSync(bestand, Buffer.concat([record('Ans', 40), Buffer.alloc(9 * 19)]));
  const gesloten = () =>
    pagina.waitForFunction(() => !document.getElementById('vervangen').open, { timeout: 5000 });
  for (const nee of ['#vervangenNee', 'Escape', '#vervangenNee']) {
    await (await pagina.$('#bestand')).uploadFile(bestand);
    await pagina.waitForSelector('#vervangen[open]', { timeout: 5000 });
    if (nee === 'Escape') await pagina.keyboard.press('Escape');
    else await pagina.click(nee);
    await gesloten();
  }
  assert.deepEqual(await downloaden(pagina), kept);
  await pagina.close();
});

test(
  'chromium only (the DevTools accessibility tree): the question over a kept table has a name and a description',
  ALLEEN_CHROMIUM,
  async () => {
    const pagina = await metTabel(Buffer.concat([record('Kees', 70), Buffer.alloc(9 * 19)]));
    const bestand = join(map, 'benoemd.hs');
    writeFileSync(bestand, Buffer.alloc(0));
    await (await pagina.$('#bestand')).uploadFile(bestand);
    const dialoog = await pagina.waitForSelector('#vervangen[open]', { timeout: 5000 });
    const { role, name, description } = await pagina.accessibility.snapshot({ root: dialoog });
    assert.equal(role, 'dialog');
    assert.equal(name, 'Bewaarde scores vervangen?');
    assert.ok(
      description.startsWith('benoemd.hs vervangt de bewaarde tabel van 190 bytes'),
      description,
    );
    await pagina.close();
  },
);

test('storage that takes nothing new: the kept table is still played, and the bar names the cause', async () => {
  const kept = Buffer.concat([record('Kees', 70), Buffer.alloc(9 * 19)]);
  const pagina = await metTabel(kept, () => {
    Storage.prototype.setItem = () => {
      throw new DOMException('the quota is used up', 'QuotaExceededError');
    };
  });
  const melding = await wachtOp(
    () => pagina.$eval('#melding', (el) => el.textContent),
    (tekst) => tekst.includes('QuotaExceededError'),
    'the notice',
  );
  assert.ok(melding.includes('vol'), melding);
  assert.ok(!melding.includes('bewaart niets'), melding);
  const vraag = await naarDeVraag(pagina);
  assert.ok(opRij(vraag, 4, 'HOOGSTE SCORE :     70'), vraag.join('\n'));
  await pagina.close();
});

test('a row that finds the storage full waits, the bar says so, and it is kept once there is room', async () => {
  // IndexedDB full, and localStorage too or not.
  for (const volle of [['IDBObjectStore.put', 'Storage.setItem'], ['IDBObjectStore.put']]) {
    const pagina = await proef.browser.newPage();
    await pagina.goto(`${proef.server.adres}?stil`);
    await tabelWeg(pagina);
    // Full until the test makes room.
    await pagina.evaluateOnNewDocument((volle) => {
      window.proefVol = true;
      for (const vol of volle) {
        const [soort, naam] = vol.split('.');
        const echt = window[soort].prototype[naam];
        window[soort].prototype[naam] = function (...wat) {
          if (window.proefVol) throw new DOMException('the quota is used up', 'QuotaExceededError');
          return echt.apply(this, wat);
        };
      }
    }, volle);
    await pagina.reload();
    await speelEenSpel(pagina, 1);
    await wachtTot(pagina, (s) => opRij(s, 25, 'Voer uw naam in'), 5000, 'the name entry');
    await pagina.keyboard.type('Anna');
    await pagina.keyboard.press('Enter');
    await wachtTot(pagina, (s) => opRij(s, 25, 'Druk op de spatiebalk'), 10000, 'the closing wait');
    const melding = () => pagina.$eval('#melding', (el) => el.textContent);
    const wacht = await wachtOp(melding, (t) => t.includes('wachten'), `${volle}: the row waiting`);
    assert.ok(wacht.includes('QuotaExceededError'), wacht);
    await pagina.evaluate(() => {
      window.proefVol = false;
    });
    await wachtOp(melding, (t) => t.includes('nu bewaard'), `${volle}: the row kept`);
    await pagina.close();
    // Another page of the browser reads it, once.
    const weer = await proef.browser.newPage();
    await weer.goto(`${proef.server.adres}?stil`);
    const vraag = await naarDeVraag(weer);
    assert.ok(opRij(vraag, 4, 'HOOGSTE SCORE :     10'), vraag.join('\n'));
    const verwacht = Buffer.concat([record('Anna', 10), Buffer.alloc(9 * 19)]);
    assert.deepEqual(await downloaden(weer), verwacht, `${volle}`);
    await weer.close();
  }
});
