// The page's speaker under Node with a stand-in window: no audio before a key or a tap, each tone
// of the game's queue a square wave at its moment on the game's clock, none when switched off,
// and the audio standing still with a hidden tab.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { maakGeluid } from '../../../web/geluid.js';
import { maakKlok } from '../../../web/klok.js';
import { nepVenster } from './nep_venster.mjs';

function opzet({ aan = true } = {}) {
  const venster = nepVenster({ tijd: 5000 });
  const klok = maakKlok(venster);
  const geluid = maakGeluid({ klok, aan, venster });
  return { venster, klok, geluid };
}

// The tones of the page's one audio context: Hz, start and end in seconds of the context's time.
const tonen = (venster) =>
  venster.contexten.flatMap((context) =>
    context.tonen.map(({ toon, begin, eind }) => ({
      type: toon.type,
      hz: toon.frequency.value,
      begin,
      eind,
    })),
  );

test('no audio before the first key or tap; after it, one context however often', () => {
  for (const soort of ['keydown', 'pointerdown']) {
    const { venster, geluid } = opzet();
    geluid.speel(440, 5000, 100, 100);
    assert.equal(venster.contexten.length, 0, soort);
    venster.stuur(soort);
    venster.stuur(soort);
    assert.equal(venster.contexten.length, 1, soort);
  }
});

test("each tone is a square wave from its moment on the game's clock for as long as it sounds", () => {
  // The game's clock stands at 5000 ms; the context's time at 5 s.
  const gevallen = [
    { wat: 'now', toon: [440, 5000, 200, 200], begin: 5, eind: 5.2 },
    { wat: 'later', toon: [880, 5300, 100, 50], begin: 5.3, eind: 5.35 },
    { wat: 'begun already: from now', toon: [220, 4900, 300, 300], begin: 5, eind: 5.2 },
  ];
  for (const { wat, toon, begin, eind } of gevallen) {
    const { venster, geluid } = opzet();
    venster.stuur('keydown');
    geluid.speel(...toon);
    const [gespeeld, ...meer] = tonen(venster);
    assert.equal(meer.length, 0, wat);
    assert.equal(gespeeld.type, 'square', wat);
    assert.equal(gespeeld.hz, toon[0], wat);
    assert.ok(Math.abs(gespeeld.begin - begin) < 1e-9, `${wat}: begins at ${gespeeld.begin}`);
    assert.ok(Math.abs(gespeeld.eind - eind) < 1e-9, `${wat}: ends at ${gespeeld.eind}`);
  }
});

test('a rest, a tone already over, or the sound switched off plays nothing', () => {
  const gevallen = [
    { wat: 'a rest of 0 Hz', toon: [0, 5000, 100, 100] },
    { wat: 'a tone that does not sound', toon: [440, 5000, 100, 0] },
    { wat: 'a tone over already', toon: [440, 4000, 500, 500] },
    { wat: 'the sound switched off', toon: [440, 5000, 100, 100], uit: true },
  ];
  for (const { wat, toon, uit } of gevallen) {
    const { venster, geluid } = opzet();
    venster.stuur('keydown');
    if (uit) geluid.zet(false);
    geluid.speel(...toon);
    assert.deepEqual(tonen(venster), [], wat);
  }
});

test('with the sound off from the start no key makes audio, until it is switched on', () => {
  const { venster, geluid } = opzet({ aan: false });
  venster.stuur('keydown');
  assert.equal(venster.contexten.length, 0);
  geluid.zet(true);
  assert.equal(geluid.aan, true);
  assert.equal(venster.contexten.length, 1);
});

test('the audio stands still while the tab is hidden and goes on when it shows', () => {
  const { venster } = opzet();
  venster.stuur('keydown');
  const [context] = venster.contexten;
  venster.zet(true);
  assert.equal(context.state, 'suspended');
  venster.stuur('keydown'); // a key in a hidden tab does not wake it
  assert.equal(context.state, 'suspended');
  venster.zet(false);
  assert.equal(context.state, 'running');
});
