// The page's contract with the game, under Node without a browser: Module.lw, what the page gives
// the game's web device, has every member the device calls (console/web/web_apparaat.cpp) and
// nothing more, and each reaches the page's part behind it.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';
import { maakApparaat } from '../../../web/apparaat.js';
import { maakGeluid } from '../../../web/geluid.js';
import { maakKlok } from '../../../web/klok.js';
import { maakToetsen } from '../../../web/toetsen.js';
import { nepVenster } from './nep_venster.mjs';

const APPARAAT = new URL('../../../console/web/web_apparaat.cpp', import.meta.url);

// The members of Module.lw that the device reaches, by their path ("klok.wacht"), each with
// whether it is called.
function gevraagd() {
  const bron = readFileSync(APPARAAT, 'utf8');
  const paden = new Map();
  for (const [, pad, haakje] of bron.matchAll(/\bModule\.lw((?:\.\w+)+)(\s*\()?/g)) {
    paden.set(pad.slice(1), paden.get(pad.slice(1)) || haakje !== undefined);
  }
  return paden;
}

// The leaves of `object` by their path: what is not an object of members itself.
function bladeren(object, voor = '') {
  return Object.entries(object).flatMap(([naam, waarde]) =>
    waarde !== null && typeof waarde === 'object' && !Array.isArray(waarde)
      ? bladeren(waarde, `${voor}${naam}.`)
      : [[`${voor}${naam}`, waarde]],
  );
}

// Module.lw as the page makes it, of the page's own clock, keys and speaker on a stand-in window,
// with a screen and a file that note what they are asked.
function opzet() {
  const venster = nepVenster();
  const gedaan = [];
  const klok = maakKlok(venster);
  const toetsen = maakToetsen({
    spel: { naam: () => 13, alt: () => -1, teken: () => -1 },
    wek: klok.wek,
    scherm: {},
    venster,
  });
  const geluid = maakGeluid({ klok, aan: true, venster });
  const scherm = (naam) => ({ toon: (...wat) => gedaan.push([naam, ...wat]) });
  const lw = maakApparaat({
    klok,
    opslag: {
      neem: async () => gedaan.push(['neem']) > 0,
      laatLos: async () => {
        gedaan.push(['laatLos']);
      },
    },
    schermen: [scherm('scherm'), scherm('spiegel')],
    toetsen,
    geluid,
    mono: false,
    einde: () => gedaan.push(['einde']),
  });
  return { venster, lw, gedaan, toetsen };
}

test('the device reaches Module.lw at the members the page gives it, and only those', () => {
  const paden = gevraagd();
  assert.ok(paden.size >= 7, `the device's calls found: ${[...paden.keys()]}`);
  const { lw } = opzet();
  const gegeven = new Map(bladeren(lw));
  assert.deepEqual([...gegeven.keys()].sort(), [...paden.keys()].sort());
  for (const [pad, geroepen] of paden) {
    if (geroepen) assert.equal(typeof gegeven.get(pad), 'function', `Module.lw.${pad}`);
  }
});

test("each member reaches the page's part behind it", async () => {
  const { venster, lw, gedaan, toetsen } = opzet();
  assert.equal(lw.klok.nu(), 0);
  venster.verder(250);
  assert.equal(lw.klok.nu(), 250);

  toetsen.druk('Enter');
  const buffer = new Uint8Array(4);
  assert.equal(lw.toetsen.geef(buffer), 2);
  assert.deepEqual([...buffer.subarray(0, 2)], [1, 13]);

  const cellen = new Uint8Array(3);
  lw.scherm.toon(cellen, 2, 3, true);
  assert.deepEqual(gedaan.splice(0), [
    ['scherm', cellen, 2, 3, true],
    ['spiegel', cellen, 2, 3, true],
  ]);

  venster.stuur('keydown');
  lw.geluid.speel(440, 250, 100, 100);
  assert.equal(venster.contexten[0].tonen.length, 1);

  const wacht = lw.klok.wacht(300);
  venster.verder(50);
  await wacht;
  // The file's lock is the page's storage's.
  assert.equal(await lw.slot.neem(), true);
  await lw.slot.laatLos();
  lw.einde();
  assert.deepEqual(gedaan.splice(0), [['neem'], ['laatLos'], ['einde']]);
});
