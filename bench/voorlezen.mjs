// What a screen reader says during one whole game of one player in Debian's chromium, headless:
// a MutationObserver on the page's polite live region takes each text that comes into it, as a
// screen reader gets it (a node added, a text changed), with its moment. The game: the title,
// no instructions, one player, two right answers, a wrong one, a time-out, a wrong one, a name
// in the table, the title again. Each text's length of speech is espeak-ng's (Dutch, its default
// 175 words a minute); the speech is queued as a screen reader queues polite texts, one after
// another. Prints the transcript (moment, seconds of speech, text) and, for every question, the
// seconds of speech before its place is heard.
//
//   node bench/voorlezen.mjs [SITE]     (SITE: a built site, build-web/site unless told)
//
// Needs espeak-ng and sox (soxi); for measuring only.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import {
  browser,
  drukTot,
  gevraagdePlaats,
  isTitel,
  juisteLetter,
  opRij,
  serveer,
  SITE,
  wachtOpVraag,
  wachtTot,
} from '../tests/web/hulp.mjs';

const map = process.argv[2] ?? SITE;
const server = await serveer({ map });
const chromium = await browser();
const pagina = await chromium.newPage();

// Every text the live region takes, with its moment in ms from the page's start.
await pagina.evaluateOnNewDocument(() => {
  window.gezegd = [];
  const kijk = () => {
    const regio = document.querySelector('[aria-live="polite"]:not([role="status"])');
    if (!regio) {
      requestAnimationFrame(kijk);
      return;
    }
    new MutationObserver((veranderingen) => {
      // Whether the play screen (its list of provinces) is what the texts came from.
      const speel = window.landwijzer?.rijen()[7].slice(48, 50) === 'A.';
      for (const v of veranderingen) {
        if (v.type === 'characterData') {
          window.gezegd.push({ t: performance.now(), tekst: v.target.data, speel });
          continue;
        }
        for (const knoop of v.addedNodes) {
          const tekst = knoop.textContent.trim();
          if (tekst) window.gezegd.push({ t: performance.now(), tekst, speel });
        }
      }
    }).observe(regio, { childList: true, subtree: true, characterData: true });
  };
  document.addEventListener('DOMContentLoaded', kijk);
});

await pagina.goto(`${server.adres}?stil`);
await wachtTot(pagina, isTitel, 20000, 'the title');
await new Promise((r) => setTimeout(r, 2000));
await drukTot(pagina, 'Space', 'Wilt U instrukties? (J/N)');
await drukTot(pagina, 'n', 'Kies het aantal spelers');
await drukTot(pagina, '1', 'SPELER  1');
const plaatsen = [];
// A right, a right, a wrong, none (the clock runs out), a wrong.
for (const [i, antwoord] of ['goed', 'goed', 'fout', 'geen', 'fout'].entries()) {
  if (i === 0 || i === 3 || i === 4) await drukTot(pagina, 'Space', 'Kies de provincie:');
  const vraag = await wachtOpVraag(pagina, 30000);
  const plaats = gevraagdePlaats(vraag);
  plaatsen.push(plaats);
  const juist = juisteLetter(plaats);
  if (antwoord === 'goed') await pagina.keyboard.press(juist.toLowerCase());
  if (antwoord === 'fout') await pagina.keyboard.press(juist === 'A' ? 'b' : 'a');
  await wachtTot(
    pagina,
    (s) => !opRij(s, 9, plaats) || s.some((r) => r.includes('SPELER')),
    30000,
    'the end of the question',
  );
  if (i < 4 && i !== 2 && i !== 3) continue;
  await wachtTot(
    pagina,
    (s) => s.some((r) => r.includes('Druk op de spatiebalk') || r.includes('Voer uw naam in')),
    30000,
    'the announcement',
  );
}
await wachtTot(pagina, (s) => opRij(s, 25, 'Voer uw naam in'), 30000, 'the name entry');
await pagina.keyboard.type('Eva');
await pagina.keyboard.press('Enter');
await wachtTot(
  pagina,
  (s) => s.some((r) => r.includes('Druk op de spatiebalk')),
  10000,
  'the closing wait',
);
await new Promise((r) => setTimeout(r, 500));
await drukTot(pagina, 'Space', 'ZOR Software');
await new Promise((r) => setTimeout(r, 2000));
const gezegd = await pagina.evaluate(() => window.gezegd);
await chromium.close();
await server.sluit();

// The seconds espeak-ng takes to say `tekst` in Dutch.
const werk = mkdtempSync(join(tmpdir(), 'landwijzer-spraak-'));
const duren = new Map();
function duur(tekst) {
  if (!duren.has(tekst)) {
    const wav = join(werk, 'uit.wav');
    execFileSync('espeak-ng', ['-v', 'nl', '-w', wav, tekst]);
    duren.set(tekst, Number(execFileSync('soxi', ['-D', wav], { encoding: 'utf8' })));
  }
  return duren.get(tekst);
}

for (const { t, tekst } of gezegd) {
  console.log(
    `${((t - gezegd[0].t) / 1000).toFixed(2).padStart(7)} s  ${duur(tekst).toFixed(2)} s  ${tekst}`,
  );
}

// The speech before the place: what the play screen said with it or in the 1.5 s before (the
// wiping of the question before), said one after another from its arrival. What a screen before
// said is left out: a listener waits for its end before pressing a key, the bench does not.
function wachtOpDePlaats(plaats) {
  // The play screen's change says the place first, in one text with the rest.
  const metPlaats = (tekst) => tekst === plaats || tekst.startsWith(`${plaats}. `);
  const i = gezegd.findIndex(({ tekst }) => metPlaats(tekst));
  if (i < 0) return 'never said';
  let vrij = 0;
  for (const { t, tekst, speel } of gezegd.slice(0, i + 1)) {
    if (!speel) continue;
    if (t < gezegd[i].t - 1500) continue;
    const start = Math.max(t / 1000, vrij);
    if (metPlaats(tekst) && t === gezegd[i].t) return (start - t / 1000).toFixed(1);
    vrij = start + duur(tekst);
  }
  return 'never said';
}

console.log('\n| question | place | seconds of speech before the place is heard |');
console.log('| --- | --- | --- |');
for (const [i, plaats] of plaatsen.entries()) {
  console.log(`| ${i + 1} | ${plaats} | ${wachtOpDePlaats(plaats)} |`);
}
rmSync(werk, { recursive: true, force: true });
