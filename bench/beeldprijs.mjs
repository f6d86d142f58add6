// What one frame costs Debian's chromium, headless (the bench's browser): a canvas of the page's
// kind (opaque, desynchronized, the screen's 960 x 725 pixels), with a timer that wakes as often
// as a question's answer clock (every 2 ticks), where one 12 x 4 rectangle changes 0, 2.18,
// 4.37 (the cursor's blink) and 17.47 times a second, and the blink on a canvas of 12 x 4 pixels
// of its own. Rounds take turns; prints a Markdown table of the CPU of all the browser's
// processes, by round and by kind of process, and the CPU one change costs (the slope from the
// canvas at rest to the fastest): so the least a question that blinks at the VGA's rate can cost
// above a page at rest.
//
//   tests/web/npm_klaar.sh && node bench/beeldprijs.mjs    (about four minutes)
//
// LANDWIJZER_RONDEN: how many rounds (3).
import { browser } from '../tests/web/hulp.mjs';
import { cpu } from './cpu.mjs';

const TIK = 1000 / 18.2065;
const KNIPPER = 1000 / 229; // changes a second: on and off every 16 frames of 70 Hz
const SECONDEN = 12;
const RONDEN = Number(process.env.LANDWIJZER_RONDEN ?? 3);
const SOORTEN = ['renderer', 'gpu-process', 'browser'];

const mediaan = (rij) => [...rij].sort((a, b) => a - b)[Math.floor(rij.length / 2)];
const slapen = (ms) => new Promise((r) => setTimeout(r, ms));

const doek = (breedte, hoogte, perSeconde) => `<!doctype html>
<style>body { margin: 0; background: #000; } canvas { display: block; }</style>
<canvas id="c" width="${breedte}" height="${hoogte}"></canvas>
<script>
  const c = document.getElementById('c').getContext('2d', { alpha: false, desynchronized: true });
  c.fillStyle = '#00a';
  c.fillRect(0, 0, ${breedte}, ${hoogte});
  window.veranderd = 0;
  setInterval(() => {}, ${2 * TIK});
  if (${perSeconde} > 0) {
    setInterval(() => {
      c.fillStyle = ++window.veranderd % 2 ? '#aaa' : '#00a';
      c.fillRect(0, ${hoogte} - 4, 12, 4);
    }, ${1000 / perSeconde});
  }
</script>`;

const PAGINAS = [
  { naam: 'a blank page', perSeconde: 0, html: '<!doctype html><title>leeg</title>' },
  ...[0, KNIPPER / 2, KNIPPER, 4 * KNIPPER].map((perSeconde) => ({
    naam: `the screen's canvas, ${perSeconde.toFixed(2)} changes a second`,
    perSeconde,
    scherm: true,
    html: doek(960, 725, perSeconde),
  })),
  { naam: 'a 12 x 4 canvas, the blink', perSeconde: KNIPPER, html: doek(12, 4, KNIPPER) },
];

const chromium = await browser();
const rondes = PAGINAS.map(() => []);
try {
  for (let ronde = 1; ronde <= RONDEN; ++ronde) {
    process.stderr.write(`bench/beeldprijs: round ${ronde} of ${RONDEN}\n`);
    for (const [i, { html, perSeconde }] of PAGINAS.entries()) {
      const pagina = await chromium.newPage();
      await pagina.bringToFront();
      await pagina.setContent(html);
      await slapen(1500);
      const eerst = await pagina.evaluate(() => window.veranderd ?? 0);
      const gemeten = await cpu(chromium, SECONDEN);
      const veranderingen =
        ((await pagina.evaluate(() => window.veranderd ?? 0)) - eerst) / SECONDEN;
      await pagina.close();
      if (veranderingen < perSeconde * 0.9) {
        throw new Error(`the canvas changed ${veranderingen} times a second, not ${perSeconde}`);
      }
      rondes[i].push({ ...gemeten, veranderingen });
    }
  }
} finally {
  await chromium.close();
}

const regels = [
  `| Page | CPU % of a core, round by round | Median | ${SOORTEN.map((soort) => `${soort} (median)`).join(' | ')} | Changes a second |`,
  `|---|---|---|${SOORTEN.map(() => '---|').join('')}---|`,
];
for (const [i, { naam }] of PAGINAS.entries()) {
  const procenten = rondes[i].map((r) => r.procent);
  const perSoort = SOORTEN.map((soort) =>
    mediaan(rondes[i].map((r) => r.perSoort[soort] ?? 0)).toFixed(2),
  );
  regels.push(
    `| ${naam} | ${procenten.map((p) => p.toFixed(2)).join(' / ')} | ${mediaan(procenten).toFixed(2)} | ${perSoort.join(' | ')} | ${mediaan(rondes[i].map((r) => r.veranderingen)).toFixed(2)} |`,
  );
}
// The slope from the screen's canvas at rest to its fastest, in ms of CPU a change.
const mediaanVan = (perSeconde) =>
  mediaan(
    rondes[PAGINAS.findIndex((p) => p.scherm && p.perSeconde === perSeconde)].map((r) => r.procent),
  );
const prijs = ((mediaanVan(4 * KNIPPER) - mediaanVan(0)) * 10) / (4 * KNIPPER);
regels.push(
  '',
  `One change: ${prijs.toFixed(2)} ms of CPU; at the blink's ${KNIPPER.toFixed(2)} changes a second, ${((prijs * KNIPPER) / 10).toFixed(2)} % of a core above the canvas at rest.`,
);
console.log(regels.join('\n'));
