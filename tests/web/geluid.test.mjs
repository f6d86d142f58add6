// The tones in Web Audio: silent until the first key, then every tone a square wave of its
// frequency and length. The page's oscillators are watched as they are scheduled.
import assert from 'node:assert/strict';
import { isTitel, metBrowser, speelEenSpel, test, wachtOp, wachtTot } from './hulp.mjs';

const TIK = 1000 / 18.2065;
const proef = metBrowser();

// Records every oscillator the page starts: type, frequency, start and stop in audio seconds,
// and its AudioContext.
function luister() {
  window.tonen = [];
  const maak = AudioContext.prototype.createOscillator;
  AudioContext.prototype.createOscillator = function createOscillator() {
    const toon = maak.call(this);
    const opname = {
      type: () => toon.type,
      frequentie: () => toon.frequency.value,
      context: this,
    };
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

const tonen = (pagina) =>
  pagina.evaluate(() =>
    window.tonen.map((t) => ({
      type: t.type(),
      frequentie: t.frequentie(),
      lengte: (t.stop - t.start) * 1000,
    })),
  );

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
  for (const [adres, hoorbaar] of [
    ['', true],
    ['?stil', false],
  ]) {
    const pagina = await proef.browser.newPage();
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
      // It is heard: its AudioContext runs. Without a sound device Firefox keeps it suspended
      // (tests/web/draai.sh starts PulseAudio with a sink that plays to nothing where none runs).
      await wachtOp(
        () => pagina.evaluate(() => window.tonen[0].context.state),
        'running',
        'the AudioContext to run',
      );
      // A tone handed over late still ends at its moment on the game's clock, so a busy machine
      // shortens it by as much as it was late: up to a frame, not a tick.
      const { lengte } = gehoord[0];
      assert.ok(lengte <= 2 * TIK + 1 && lengte > 2 * TIK - 1000 / 60, `${lengte} ms`);
    }
    await pagina.close();
  }
});

test('the level-up tune: each note sounds 7/8 of its length, the rest of it silent', async () => {
  const pagina = await proef.browser.newPage();
  await pagina.evaluateOnNewDocument(luister);
  await pagina.goto(proef.server.adres);
  // At T200 a sixteenth lasts 75 ms, an eighth 150, a half 600.
  const noten = [
    [528, 75],
    [704, 75],
    [880, 75],
    [1056, 150],
    [880, 75],
    [1056, 600],
  ];
  const plaats = (gehoord) =>
    gehoord.findIndex((_, i) => noten.every(([hz], n) => gehoord[i + n]?.frequentie === hz));
  // Ten right answers complete the first level; the tune is scheduled whole at once.
  await speelEenSpel(pagina, 10, 180000, async () => plaats(await tonen(pagina)) >= 0);
  const gehoord = await tonen(pagina);
  const begin = plaats(gehoord);
  assert.ok(begin >= 0, JSON.stringify(gehoord));
  noten.forEach(([hz, lengte], n) => {
    // The first may be handed over up to a frame late, and is that much shorter.
    const gemeten = gehoord[begin + n].lengte;
    assert.ok(
      gemeten <= (lengte * 7) / 8 + 1 && gemeten > (lengte * 7) / 8 - 1000 / 60,
      `note ${n + 1} (${hz} Hz): ${gemeten} ms of ${lengte}`,
    );
  });
  await pagina.close();
});
