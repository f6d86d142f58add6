// A school's server or a teacher's laptop on plain http, by its name: no secure origin, so no
// service worker; the bar says that offline play and install need HTTPS (at 127.0.0.1, a secure
// origin, it does not). A deploy there, under a host's Cache-Control of an hour, still never runs
// a mix of builds: the reload after it has the new page with its own script and glue.
import assert from 'node:assert/strict';
import { readFileSync, utimesSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import {
  browser,
  isTitel,
  kopieVanDeSite,
  serveer,
  test,
  volgendeBouw,
  wachtTot,
} from './hulp.mjs';

const NAAM = 'landwijzer.school.test';
const HTTPS = 'Offline spelen en installeren kan alleen over HTTPS.';

// The bar's note on HTTPS once the page runs: its text when shown, else null.
async function httpsNoot(pagina) {
  await wachtTot(pagina, isTitel, 20000, 'the title');
  return pagina.$eval('#zonderHttps', (noot) => (noot.hidden ? null : noot.innerText));
}

test('on plain http by a name the bar says that offline play and install need HTTPS', async () => {
  const school = await serveer({ naam: NAAM });
  const thuis = await serveer();
  const bladeraar = await browser({ naam: NAAM });
  try {
    const pagina = await bladeraar.newPage();
    await pagina.goto(`${school.adres}?stil`);
    assert.equal(await httpsNoot(pagina), HTTPS);
    assert.equal(await pagina.evaluate(() => 'serviceWorker' in navigator), false);
    await pagina.goto(`${thuis.adres}?stil`);
    assert.equal(await httpsNoot(pagina), null);
  } finally {
    await bladeraar.close();
    await school.sluit();
    await thuis.sluit();
  }
});

const merkVan = (map) =>
  /\(bouw ([0-9a-f]+)\)/.exec(readFileSync(join(map, 'index.html'), 'utf8'))[1];

// The build of one load: the mark its bar shows, and the build its page script and glue are of.
async function bouw(pagina) {
  await wachtTot(pagina, isTitel, 20000, 'the title');
  return pagina.evaluate(() => ({
    merk: /\(bouw ([0-9a-f]+)\)/.exec(document.getElementById('versie').textContent)[1],
    pagina: globalThis.proefPagina ?? 'oud',
    lijm: globalThis.proefLijm ?? 'oud',
  }));
}

test('a deploy under max-age=3600 without a service worker: the reload runs the new build whole', async () => {
  const site = kopieVanDeSite();
  // Served an hour ago, so that the deploy's files have times of their own.
  const uurGeleden = Date.now() / 1000 - 3600;
  for (const naam of readdirSync(site.map))
    utimesSync(join(site.map, naam), uurGeleden, uurGeleden);
  const server = await serveer({
    map: site.map,
    naam: NAAM,
    koppen: { 'Cache-Control': 'max-age=3600' },
  });
  const bladeraar = await browser({ naam: NAAM });
  try {
    const pagina = await bladeraar.newPage();
    await pagina.goto(`${server.adres}?stil`);
    const oud = merkVan(site.map);
    assert.deepEqual(await bouw(pagina), { merk: oud, pagina: 'oud', lijm: 'oud' });
    volgendeBouw(site.map, 'nieuw');
    const nieuw = merkVan(site.map);
    assert.notEqual(nieuw, oud);
    for (let keer = 1; keer <= 2; ++keer) {
      await pagina.reload();
      assert.deepEqual(
        await bouw(pagina),
        { merk: nieuw, pagina: 'nieuw', lijm: 'nieuw' },
        `load ${keer} after the deploy`,
      );
    }
  } finally {
    await bladeraar.close();
    await server.sluit();
    site.weg();
  }
});
