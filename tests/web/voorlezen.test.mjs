// What a screen reader hears from the page's polite live region, taken as it comes by a
// MutationObserver: each change one text, the region without a name of its own; the game's name
// for the banner; nothing while the title scrolls or a question waits; the place first, then what
// to do; the chosen letter's province, the right one after a miss or a time-out, in words;
// nothing said again that has not changed, and no second score in a game of one player.
import assert from 'node:assert/strict';
import {
  drukTot,
  gevraagdePlaats,
  isTitel,
  juisteLetter,
  metBrowser,
  naarDeVraag,
  opRij,
  rijen,
  test,
  wachtTot,
} from './hulp.mjs';

const proef = metBrowser();

const PROVINCIES = {
  A: 'Groningen',
  B: 'Friesland',
  C: 'Drenthe',
  D: 'Overijssel',
  E: 'Gelderland',
  F: 'Utrecht',
  G: 'Noord-Holland',
  H: 'Zuid-Holland',
  I: 'Zeeland',
  J: 'Noord-Brabant',
  K: 'Limburg',
  L: 'Flevoland',
};

// Every text the live region takes from the page's start, as window.gezegd.
function luister(pagina) {
  return pagina.evaluateOnNewDocument(() => {
    window.gezegd = [];
    document.addEventListener('DOMContentLoaded', () => {
      new MutationObserver((veranderingen) => {
        for (const v of veranderingen) {
          for (const knoop of v.addedNodes) {
            const tekst = knoop.textContent.trim();
            if (tekst) window.gezegd.push(tekst);
          }
        }
      }).observe(document.querySelector('[aria-live="polite"]#gezegd'), {
        childList: true,
        subtree: true,
        characterData: true,
      });
    });
  });
}

const gezegd = (pagina) => pagina.evaluate(() => window.gezegd);

// Waits until the live region has taken `tekst` (after the first `na` texts); gives all texts.
async function wachtOpGezegd(pagina, tekst, na = 0, maximaal = 20000) {
  await pagina
    .waitForFunction((t, n) => window.gezegd.slice(n).includes(t), { timeout: maximaal }, tekst, na)
    .catch(async () => {
      throw new Error(`"${tekst}" was never said:\n${(await gezegd(pagina)).join('\n')}`);
    });
  return gezegd(pagina);
}

test('a whole question by ear: the place first, and the right province after a miss and a time-out', async () => {
  const pagina = await proef.browser.newPage();
  await luister(pagina);
  await pagina.goto(`${proef.server.adres}?stil`);
  const titel = await wachtTot(pagina, isTitel, 20000, 'the title');
  const opDeTitel = await wachtOpGezegd(pagina, 'ZOR Software');
  assert.match(opDeTitel[0], /^LANDWIJZER\b/u, opDeTitel.join('\n'));
  const naam = await pagina.$eval('#gezegd', (regio) => [
    regio.getAttribute('aria-label'),
    regio.getAttribute('aria-labelledby'),
  ]);
  assert.deepEqual(naam, [null, null], 'the live region has no name to say before its news');
  assert.ok(!opDeTitel.some((t) => t.includes('Friesland')), 'the frame is not said');
  // The maker's line scrolls three steps: nothing is said.
  let rij = titel[20];
  for (let stap = 0; stap < 3; ++stap) {
    const scherm = await wachtTot(pagina, (s) => s[20] !== rij, 5000, 'a scroll step');
    rij = scherm[20];
  }
  assert.deepEqual(await gezegd(pagina), opDeTitel);

  const vraag = await naarDeVraag(pagina);
  const plaats = gevraagdePlaats(vraag);
  const juist = juisteLetter(plaats);
  const eersteVraag = `${plaats}. Kies de provincie: SCORE 1 : 0 NIVEAU : 1. HOOGSTE SCORE : 0. Speler 1 Fouten: 0`;
  let alles = await wachtOpGezegd(pagina, eersteVraag);
  let vanaf = alles.findLastIndex((t) => t.endsWith('Druk op de spatiebalk')) + 1;
  assert.deepEqual(alles.slice(vanaf), [eersteVraag], 'the first question of the game');

  // A wrong letter: its province, the right one, then FOUT.
  const fout = juist === 'A' ? 'B' : 'A';
  vanaf = alles.length;
  await pagina.keyboard.press(fout.toLowerCase());
  alles = await wachtOpGezegd(pagina, 'FOUT', vanaf);
  assert.deepEqual(alles.slice(vanaf), [
    `→ ${fout}. ${PROVINCIES[fout]}`,
    `Het goede antwoord: ${juist}. ${PROVINCIES[juist]}`,
    'FOUT',
  ]);

  // The next turn's question runs out: its words, then nothing until TIJD IS OM, then the right
  // province. The score, unchanged, is not said again.
  await wachtTot(pagina, (s) => opRij(s, 14, 'SPELER  1'), 20000, 'the announcement');
  await drukTot(pagina, ' ', 'Kies de provincie:');
  const tweede = gevraagdePlaats(await rijen(pagina));
  vanaf = alles.length;
  alles = await wachtOpGezegd(pagina, 'TIJD IS OM', vanaf, 30000);
  const van = alles.findIndex((t, i) => i >= vanaf && t.startsWith(tweede));
  assert.ok(van >= 0, alles.join('\n'));
  assert.deepEqual(alles.slice(van), [
    `${tweede}. Kies de provincie: Speler 1 Fouten: 1`,
    'TIJD IS OM',
  ]);
  const goed = juisteLetter(tweede);
  alles = await wachtOpGezegd(pagina, `Het goede antwoord: ${goed}. ${PROVINCIES[goed]}`, vanaf);
  assert.ok(!alles.some((t) => t.includes('SCORE 2')), 'one player has no second score');
  assert.ok(!alles.some((t) => /(?:^|\. )[A-L]\. /u.test(t)), 'the province list is not pushed');
  // The whole list stands in the text to read at will.
  await pagina.waitForFunction(
    (regels) => {
      const tekst = [...document.querySelectorAll('#tekst p')].map((p) => p.textContent);
      return regels.every((regel) => tekst.includes(regel));
    },
    { timeout: 5000 },
    Object.entries(PROVINCIES).map(([letter, naam]) => `${letter}. ${naam}`),
  );
  await pagina.close();
});
