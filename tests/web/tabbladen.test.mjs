// Two tabs of the page share LANDWIJ.HS, as two games in one folder share the file on disk: a game
// that ends in one tab keeps the row the other tab's game entered meanwhile.
import assert from 'node:assert/strict';
import {
  downloaden,
  metBrowser,
  opRij,
  record,
  speelEenSpel,
  tabelWeg,
  test,
  wachtTot,
} from './hulp.mjs';

const proef = metBrowser();

test('two tabs that both started on an empty table each keep their row in LANDWIJ.HS', async () => {
  // This file's browser has a fresh profile: the page's storage starts empty.
  const eerste = await proef.browser.newPage();
  await eerste.goto(`${proef.server.adres}?stil`);
  const tweede = await proef.browser.newPage();
  await tweede.goto(`${proef.server.adres}?stil`);
  await wachtTot(tweede, (s) => opRij(s, 21, 'ZOR Software'), 20000, 'the title');
  // One after the other: a tab in the background holds its clock.
  const spelen = async (pagina, goed, naam) => {
    await pagina.bringToFront();
    await speelEenSpel(pagina, goed);
    await wachtTot(pagina, (s) => opRij(s, 25, 'Voer uw naam in'), 5000, 'the name entry');
    await pagina.keyboard.type(naam);
    await pagina.keyboard.press('Enter');
    await wachtTot(pagina, (s) => opRij(s, 25, 'Druk op de spatiebalk'), 5000, 'the wait');
  };
  await spelen(eerste, 1, 'Anna');
  await spelen(tweede, 2, 'Bert');
  const verwacht = Buffer.concat([record('Bert', 20), record('Anna', 10), Buffer.alloc(8 * 19)]);
  assert.deepEqual(await downloaden(tweede), verwacht);
  // The first tab has the second one's row too, for its next game.
  await eerste.bringToFront();
  assert.deepEqual(await downloaden(eerste), verwacht);
  await eerste.close();
  await tweede.close();
});

test('two tabs that press Enter at the same moment both keep their rows, and each shows both', async () => {
  const tabbladen = [];
  for (const [goed, naam] of [
    [1, 'Anna'],
    [2, 'Bert'],
  ]) {
    const pagina = await proef.browser.newPage();
    await pagina.goto(`${proef.server.adres}?stil`);
    await tabelWeg(pagina);
    tabbladen.push({ pagina, goed, naam });
  }
  for (const { pagina, goed, naam } of tabbladen) {
    await pagina.reload();
    await pagina.bringToFront();
    await speelEenSpel(pagina, goed);
    await wachtTot(pagina, (s) => opRij(s, 25, 'Voer uw naam in'), 5000, 'the name entry');
    await pagina.keyboard.type(naam);
    await wachtTot(pagina, (s) => opRij(s, 12, naam), 5000, `${naam} typed`);
  }
  // Both tables were read before either was written.
  await Promise.all(tabbladen.map(({ pagina }) => pagina.keyboard.press('Enter')));
  const verwacht = Buffer.concat([record('Bert', 20), record('Anna', 10), Buffer.alloc(8 * 19)]);
  for (const { pagina } of tabbladen) {
    await pagina.bringToFront();
    await wachtTot(pagina, (s) => opRij(s, 25, 'Druk op de spatiebalk'), 10000, 'the wait');
    assert.deepEqual(await downloaden(pagina), verwacht);
  }
  // A window's next game reads them both.
  const [{ pagina }] = tabbladen;
  await pagina.bringToFront();
  await pagina.reload();
  const spel = await speelEenSpel(pagina, 0);
  assert.ok(spel.hoogsteScoreRegel.includes('HOOGSTE SCORE :     20'), spel.hoogsteScoreRegel);
  const tabel = await wachtTot(
    pagina,
    (s) => opRij(s, 25, 'Druk op de spatiebalk'),
    10000,
    'the table',
  );
  assert.ok(opRij(tabel, 13, ' 2.  Anna                     10'), tabel.join('\n'));
  for (const { pagina } of tabbladen) await pagina.close();
});
