// A deploy reaches every user whole. The site is served as a teacher would serve it, by Python's
// http.server from a folder whose files are ten days old (so the browser's HTTP cache takes them
// as fresh); after one visit a new build is copied over it, and the page is reloaded: every
// load shows one build (its page script, glue and mark agree), the service worker keeps one
// whole build at a time (the hashes of what it keeps), the new build shows by the second load,
// and it plays offline after. A build whose page alone changed has a mark of its own.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import {
  cpSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  rmSync,
  utimesSync,
  writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before } from 'node:test';
import {
  browser,
  hashesVan,
  isTitel,
  kassen,
  kopieVanDeSite,
  SITE,
  stempelen,
  test,
  VERSIE,
  volgendeBouw,
  wachtTot,
} from './hulp.mjs';

let oud;
let nieuw;
let oudeHashes; // of the old build, before the new one comes over it
let server;
let bladeraar;
const verzoeken = []; // the server's log: the paths asked for

before(async () => {
  oud = kopieVanDeSite();
  nieuw = kopieVanDeSite();
  volgendeBouw(nieuw.map, 'nieuw');
  oudeHashes = hashesVan(oud.map);
  const tienDagen = Date.now() / 1000 - 10 * 24 * 3600;
  for (const naam of readdirSync(oud.map)) utimesSync(join(oud.map, naam), tienDagen, tienDagen);
  server = spawn(
    'python3',
    ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', oud.map],
    { stdio: ['ignore', 'pipe', 'pipe'] },
  );
  server.stderr.on('data', (regels) => {
    for (const [, pad] of String(regels).matchAll(/"GET (\S+)/g)) verzoeken.push(pad);
  });
  server.adres = await new Promise((klaar, fout) => {
    server.stdout.on('data', (regel) => {
      const [, poort] = /port (\d+)/.exec(String(regel)) ?? [];
      if (poort) klaar(`http://127.0.0.1:${poort}/`);
    });
    server.on('exit', (code) => fout(new Error(`python3 -m http.server ended (${code})`)));
  });
  bladeraar = await browser();
});

after(async () => {
  await bladeraar?.close();
  server?.kill();
  oud?.weg();
  nieuw?.weg();
});

const merkVan = (map) =>
  /\(bouw ([0-9a-f]+)\)/.exec(readFileSync(join(map, 'index.html'), 'utf8'))[1];
const stempelVan = (map) =>
  /const KAS = '([^']+)'/.exec(readFileSync(join(map, 'sw.js'), 'utf8'))[1];

// One load of the page to its title: which build it shows, checked to be one build throughout.
async function laad(pagina, wat) {
  await wachtTot(pagina, isTitel, 20000, `the title (${wat})`);
  const { versie, bladzijde, lijm } = await pagina.evaluate(() => ({
    versie: document.getElementById('versie').textContent,
    bladzijde: globalThis.proefPagina ?? 'oud',
    lijm: globalThis.proefLijm ?? 'oud',
  }));
  const merk = /^landwijzer (\S+) \(bouw ([0-9a-f]+)\)$/.exec(versie);
  assert.ok(merk, versie);
  assert.equal(merk[1], VERSIE, 'the version, as --version says it');
  const bouw = merk[2] === merkVan(nieuw.map) ? 'nieuw' : 'oud';
  assert.deepEqual({ bladzijde, lijm }, { bladzijde: bouw, lijm: bouw }, `one build in ${wat}`);
  return bouw;
}

// Every cache of the service worker holds one whole build: the old or the new, never a mix.
async function eenBouwPerKas(pagina) {
  const gehouden = await kassen(pagina);
  const nieuwe = hashesVan(nieuw.map);
  for (const [naam, bestanden] of Object.entries(gehouden)) {
    assert.ok(
      [JSON.stringify(oudeHashes), JSON.stringify(nieuwe)].includes(JSON.stringify(bestanden)),
      `${naam} holds a mixed set: ${JSON.stringify(bestanden, null, 1)}`,
    );
  }
  return Object.keys(gehouden);
}

test('a deploy over files with old times: the new build by the second load, never mixed, and offline after', async () => {
  const pagina = await bladeraar.newPage();
  await pagina.goto(`${server.adres}?stil`);
  assert.equal(await laad(pagina, 'the first visit'), 'oud');
  await pagina.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r));
    }
  });
  assert.deepEqual(await eenBouwPerKas(pagina), [stempelVan(oud.map)]);

  // The deploy: the new build's files copied over the old ones.
  for (const naam of readdirSync(nieuw.map))
    cpSync(join(nieuw.map, naam), join(oud.map, naam), { recursive: true });
  const sindsDeploy = verzoeken.length;
  const bouwen = [];
  for (let keer = 1; keer <= 4; ++keer) {
    await pagina.reload();
    bouwen.push(await laad(pagina, `load ${keer} after the deploy`));
    await eenBouwPerKas(pagina);
    if (keer === 1) {
      // The new worker has kept the new build and serves the page; the old build is gone.
      await pagina.waitForFunction(
        async (stempel) => {
          const namen = await caches.keys();
          return (
            namen.length === 1 &&
            namen[0] === stempel &&
            navigator.serviceWorker.controller?.state === 'activated'
          );
        },
        { timeout: 20000, polling: 100 },
        stempelVan(nieuw.map),
      );
    }
  }
  assert.equal(bouwen[1], 'nieuw', `the builds of the four loads: ${bouwen.join(', ')}`);
  assert.deepEqual(bouwen.slice(1), ['nieuw', 'nieuw', 'nieuw']);
  assert.deepEqual(await eenBouwPerKas(pagina), [stempelVan(nieuw.map)]);
  // The new files came from the host, past the browser's cache of the old ones (by their name,
  // with or without the build's mark).
  const gevraagd = verzoeken.slice(sindsDeploy).map((pad) => pad.split('?')[0]);
  for (const naam of ['/landwijzer.wasm', '/landwijzer.js', '/pagina.js', '/index.html']) {
    assert.ok(
      gevraagd.includes(naam),
      `${naam} not fetched after the deploy: ${gevraagd.join(' ')}`,
    );
  }

  server.kill();
  await pagina.setOfflineMode(true);
  await pagina.reload();
  assert.equal(await laad(pagina, 'offline after the update'), 'nieuw');
  await pagina.close();
});

// What a build can change alone, each its own file given to the build's step: the page's template
// and its style.
const GEWIJZIGD = [
  {
    wat: "the page's template",
    bron: 'web/templates/index.html',
    optie: 'pagina',
    toe: '<!-- one line more -->\n',
  },
  { wat: 'the style', bron: 'web/stijl.css', optie: 'stijl', toe: '#naam { color: #fff; }\n' },
];

for (const { wat, bron, optie, toe } of GEWIJZIGD) {
  test(`the build mark changes when only ${wat} does`, () => {
    const zelfde = kopieVanDeSite();
    const ander = kopieVanDeSite();
    const map = mkdtempSync(join(tmpdir(), 'landwijzer-sjabloon-'));
    try {
      stempelen(zelfde.map);
      const bestand = join(map, 'gewijzigd');
      writeFileSync(bestand, `${readFileSync(new URL(`../../${bron}`, import.meta.url))}${toe}`);
      stempelen(ander.map, { [optie]: bestand });
      assert.equal(merkVan(zelfde.map), merkVan(SITE), 'the same files, the same mark');
      assert.notEqual(
        merkVan(ander.map),
        merkVan(zelfde.map),
        `only ${wat} changed, and the mark is the same`,
      );
    } finally {
      zelfde.weg();
      ander.weg();
      rmSync(map, { recursive: true, force: true });
    }
  });
}
