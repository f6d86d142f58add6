// The page in WebKit (Safari's engine), played as a pupil plays it: a whole game by real keys from
// the title through the instructions to the table, with a name typed with é and a Backspace that
// is still there after a reload; the touch keys by a finger; after one visit the page offline with
// its server gone. No load of the page throws a script error, from its first script on.
// Classic WebDriver runs no script before the page's own and reads no console: the site is served
// from a copy whose index.html catches them first (webkit.mjs); the service worker's own errors are
// not seen. What needs the DevTools protocol (the network switched off, the accessibility tree,
// downloads, the install prompt) stays with the chromium tests; offline here is the server gone.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  drukTot,
  gevraagdePlaats,
  isTitel,
  juisteLetter,
  meetVraag,
  opRij,
  PROMPT,
  rijen,
  serveer,
  speelEenSpel,
  wachtOpVraag,
  wachtTot,
} from '../hulp.mjs';
import { fouten, OVERSLAAN, pagina, siteMetFoutenvanger, webkit } from './webkit.mjs';

const TIK = 1000 / 18.2065;
// The clock runs out at 200 ticks; the message follows the pause of 2 s, 36 whole ticks, later.
const TOT_DE_MELDING = (200 + 36) * TIK;

let site;
let browser;
let server;
before(async () => {
  if (OVERSLAAN) return;
  site = siteMetFoutenvanger();
  server = await serveer({ map: site.map });
  browser = await webkit();
});
after(async () => {
  await browser?.stop();
  await server?.sluit();
  site?.weg();
});

const geenFouten = async (wanneer) =>
  assert.deepEqual(await fouten(browser.sessie), [], `WebKit: script errors ${wanneer}`);

// The next question once the message `melding` of the last answer has gone.
async function volgendeVraag(p, melding) {
  await wachtTot(p, (s) => !opRij(s, 18, melding), 20000, `${melding} gone`);
  return wachtOpVraag(p);
}

// The announcement of player 1's next turn, left with Space.
async function volgendeBeurt(p) {
  await wachtTot(
    p,
    (s) => opRij(s, 14, 'SPELER  1') && opRij(s, 24, 'Druk op de spatiebalk'),
    20000,
    'the next turn',
  );
  await drukTot(p, 'Space', PROMPT);
}

const antwoord = (vraag, goed) => {
  const juist = juisteLetter(gevraagdePlaats(vraag));
  assert.ok(juist, `WebKit: the place "${gevraagdePlaats(vraag)}" is in the table`);
  return (goed ? juist : juist === 'A' ? 'B' : 'A').toLowerCase();
};

test(
  'WebKit: a whole game by keys, right, wrong and out of time, ends in the table; a name with é is kept',
  { skip: OVERSLAAN },
  async () => {
    const { sessie } = browser;
    const p = pagina(sessie);
    await sessie.get(`${server.adres}?stil`);
    await wachtTot(p, isTitel, 20000, 'the title');
    await drukTot(p, 'Space', 'Wilt U instrukties? (J/N)');
    const regels = await drukTot(p, 'j', 'INSTRUKTIES LANDWIJZER:');
    assert.equal(regels[6].slice(4, 27), 'INSTRUKTIES LANDWIJZER:');
    assert.equal(regels[23].slice(28, 49), 'DRUK OP DE SPATIEBALK');
    await drukTot(p, 'Space', 'Kies het aantal spelers');
    await drukTot(p, '1', 'SPELER  1');
    await drukTot(p, 'Space', PROMPT);

    // Right: ten points.
    let vraag = await wachtOpVraag(p);
    await p.keyboard.press(antwoord(vraag, true));
    const goed = await wachtTot(p, (s) => opRij(s, 18, 'G O E D'), 10000, 'G O E D');
    assert.equal(goed[2].slice(4, 20), 'SCORE 1 :     10');

    // Wrong: the turn is over.
    vraag = await volgendeVraag(p, 'G O E D');
    await p.keyboard.press(antwoord(vraag, false));
    await wachtTot(p, (s) => opRij(s, 18, 'F O U T'), 10000, 'F O U T');

    // No answer: the clock runs out 200 ticks after the question, within a tick.
    await wachtTot(p, (s) => opRij(s, 14, 'SPELER  1'), 20000, 'the next turn');
    const meting = meetVraag(p);
    await volgendeBeurt(p);
    const { duur } = await meting;
    assert.ok(Math.abs(duur - TOT_DE_MELDING) <= TIK, `WebKit: the message came after ${duur} ms`);
    assert.equal((await rijen(p))[13][29], ' ', 'no answer was given');

    // The third fault ends the game.
    await volgendeBeurt(p);
    await p.keyboard.press(antwoord(await wachtOpVraag(p), false));
    await wachtTot(p, (s) => opRij(s, 16, 'UW SPEL IS AFGELOPEN'), 20000, 'the game over');
    await wachtTot(p, (s) => opRij(s, 25, 'Voer uw naam in'), 20000, 'the name entry');
    await p.keyboard.type('Renéx');
    await p.keyboard.press('Backspace');
    await p.keyboard.press('Enter');
    const tabel = await wachtTot(p, (s) => opRij(s, 25, 'Druk op de spatiebalk'), 5000, 'the wait');
    assert.ok(opRij(tabel, 12, ' 1.  René                     10'), tabel.join('\n'));
    // Kept as LANDWIJ.HS has it: the name in CP437 filled with blanks, the score little-endian.
    const bewaard = await p.evaluate(() => localStorage.getItem('landwijzer/LANDWIJ.HS'));
    assert.equal(
      Buffer.from(bewaard.slice(0, 19), 'latin1').toString('hex'),
      `52656e82${'20'.repeat(11)}0a000000`,
    );
    await geenFouten('during the game');

    // A new start of the page has the name: its best score on the play screen, its row in the table.
    await sessie.navigate().refresh();
    const tweede = await speelEenSpel(p, 0);
    assert.ok(
      tweede.hoogsteScoreRegel.includes('HOOGSTE SCORE :     10'),
      tweede.hoogsteScoreRegel,
    );
    const weer = await wachtTot(p, (s) => opRij(s, 25, 'Druk op de spatiebalk'), 5000, 'the table');
    assert.ok(opRij(weer, 12, ' 1.  René                     10'), weer.join('\n'));
    await geenFouten('after the reload');
  },
);

test(
  'WebKit: with ?aanraak the touch keys, tapped, reach a question and answer it right',
  { skip: OVERSLAAN },
  async () => {
    const { sessie } = browser;
    const p = pagina(sessie);
    // The keys of drukTot, each a tap of its touch key.
    const vinger = {
      ...p,
      keyboard: {
        press: (toets) =>
          p.tap(`#aanraaktoetsen button[data-toets="${toets === 'Space' ? ' ' : toets}"]`),
      },
    };
    await sessie.get(`${server.adres}?stil&aanraak`);
    await wachtTot(p, isTitel, 20000, 'the title');
    assert.equal(await p.evaluate(() => document.getElementById('aanraaktoetsen').hidden), false);
    await drukTot(vinger, 'Space', 'Wilt U instrukties? (J/N)');
    await drukTot(vinger, 'N', 'Kies het aantal spelers');
    await drukTot(vinger, '1', 'SPELER  1');
    await drukTot(vinger, 'Space', PROMPT);
    const vraag = await wachtOpVraag(p);
    await vinger.keyboard.press(antwoord(vraag, true).toUpperCase());
    const goed = await wachtTot(p, (s) => opRij(s, 18, 'G O E D'), 10000, 'G O E D');
    assert.equal(goed[2].slice(4, 20), 'SCORE 1 :     10');
    await geenFouten('with the touch keys');
  },
);

test(
  'WebKit: after one visit the page starts with its server gone',
  { skip: OVERSLAAN },
  async () => {
    const { sessie } = browser;
    const p = pagina(sessie);
    // A host of its own: a new origin, whose service worker starts afresh.
    const eigen = await serveer({ map: site.map });
    try {
      await sessie.get(`${eigen.adres}?stil`);
      await wachtTot(p, isTitel, 20000, 'the title');
      await p.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller) {
          await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r));
        }
      });
      await geenFouten('on the first visit');
    } finally {
      await eigen.sluit();
    }
    await sessie.navigate().refresh();
    await wachtTot(p, isTitel, 20000, 'the title offline');
    await sessie.get(`${eigen.adres}?mono`);
    await wachtTot(p, isTitel, 20000, 'the title offline with ?mono');
    // The service worker served it: the host answers nothing any more.
    assert.ok(await p.evaluate(() => navigator.serviceWorker.controller !== null));
    await geenFouten('offline');
  },
);
