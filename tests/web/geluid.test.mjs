// The tones in Web Audio: silent until the first key, then every tone a square wave of its
// frequency and length. The page's oscillators are watched as they are scheduled.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { isTitel, metBrowser, wachtTot } from './hulp.mjs';

const TIK = 1000 / 18.2065;
const proef = metBrowser();

// Records every oscillator the page starts: type, frequency, start and stop in audio seconds.
function luister() {
  window.tonen = [];
  const maak = AudioContext.prototype.createOscillator;
  AudioContext.prototype.createOscillator = function createOscillator() {
    const toon = maak.call(this);
    const opname = { type: () => toon.type, frequentie: () => toon.frequency.value };
    const start = toon.start.bind(toon);
    const stop = toon.stop.bind(toon);
    toon.start = (moment) => {
      window.tonen.push(Object.assign(opname, { start: moment }));
      start(moment);
    };
    toon.stop = (moment) => {
      opname.stop = moment;
      stop(moment);
    };
    return toon;
  };
}

const tonen = (pagina) => pagina.evaluate(() => window.tonen.map((t) => ({ type: t.type(),
  frequentie: t.frequentie(), lengte: (t.stop - t.start) * 1000 })));

// The tones of a key: a loaded machine may take a while to answer it, so the page is watched
// for up to 5 s until a tone comes (`verwacht`), then 300 ms more in which no second may come.
async function eersteTonen(pagina, verwacht) {
  const wacht = (ms) => new Promise((r) => setTimeout(r, ms));
  for (let tot = Date.now() + 5000; verwacht && Date.now() < tot; await wacht(50)) {
    if ((await tonen(pagina)).length > 0) break;
  }
  await wacht(verwacht ? 300 : 1000);
  return tonen(pagina);
}

test('a wrong key on the title sounds 200 Hz for 2 ticks as a square wave; ?stil none', async () => {
  for (const [adres, hoorbaar] of [['', true], ['?stil', false]]) {
    const pagina = await proef.chromium.newPage();
    await pagina.evaluateOnNewDocument(luister);
    await pagina.goto(`${proef.server.adres}${adres}`);
    await wachtTot(pagina, isTitel, 20000, 'the title');
    assert.deepEqual(await tonen(pagina), [], 'silent before the first key');
    await pagina.keyboard.press('x');
    const gehoord = await eersteTonen(pagina, hoorbaar);
    if (!hoorbaar) {
      assert.deepEqual(gehoord, [], adres);
    } else {
      assert.equal(gehoord.length, 1, JSON.stringify(gehoord));
      assert.equal(gehoord[0].type, 'square');
      assert.equal(gehoord[0].frequentie, 200);
      // A tone handed over late still ends at its moment on the game's clock, so a busy machine
      // shortens it by as much as it was late: up to a frame, not a tick.
      const { lengte } = gehoord[0];
      assert.ok(lengte <= 2 * TIK + 1 && lengte > 2 * TIK - 1000 / 60, `${lengte} ms`);
    }
    await pagina.close();
  }
});
