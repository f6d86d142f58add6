// Measures the web page in Debian's chromium, headless, served from 127.0.0.1 (gzipped, as a real
// host would), and prints Markdown tables: page load to the title, unthrottled and on Slow 3G,
// bytes downloaded at a first visit and by a returning visitor after a deploy, a key to its echo
// on the screen, the answer clock's run-out; and, in rounds that take turns, the CPU of all the
// browser's processes and the changes a second on the title (which animates) and on a question
// (which waits, its cursor blinking): of the page, of a floor page that changes one small
// rectangle of a canvas as often, and of the terminal version in xterm.js (its DOM and its canvas
// renderer) replaying the bytes the terminal version wrote on the same screens.
//
//   bench/web.sh        (builds build-web/, build/landwijzer and the bench program first; about
//                        ten minutes)
//
// LANDWIJZER_TERMINAL: the terminal version to record (default build/landwijzer).
// LANDWIJZER_BENCH: the bench program that records it (default build/bench/landwijzer_bench).
// LANDWIJZER_RONDEN: how many rounds (3).
// LANDWIJZER_VERGELIJK: more built sites, separated by ":", measured in the same rounds (an older
// build, say, for a before and after under the same load).
// LANDWIJZER_BOUWBRON: the source tree whose build step makes the deploy (another checkout's, for
// figures of before).
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, utimesSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import {
  bestandenVan,
  browser,
  gevraagdePlaats,
  isTitel,
  juisteLetter,
  kopieVanDeSite,
  meetVraag,
  naarDeVraag,
  opRij,
  PredefinedNetworkConditions,
  serveer,
  SITE,
  volgendeBouw,
  wachtOpVraag,
  wachtTot,
} from '../tests/web/hulp.mjs';
import { cpu } from './cpu.mjs';

const TIK = 1000 / 18.2065;
const KEREN = 9; // page loads
const TRAAG = 3; // page loads on Slow 3G
// The source tree whose build step makes the deploy (another checkout's, for figures of before).
const BOUWBRON = process.env.LANDWIJZER_BOUWBRON;
const SECONDEN = 10; // per screen for the CPU
const VRAAG_SECONDEN = 8; // a question runs out after 11 s
const RUSTEN = 8; // seconds on the title before its CPU is measured
const RONDEN = Number(process.env.LANDWIJZER_RONDEN ?? 3);
const HIER = fileURLToPath(new URL('.', import.meta.url));
const MODULES = join(HIER, '../tests/web/node_modules');
const TERMINAL = process.env.LANDWIJZER_TERMINAL ?? join(HIER, '../build/landwijzer');
const BENCH = process.env.LANDWIJZER_BENCH ?? join(HIER, '../build/bench/landwijzer_bench');
const VERGELIJK = (process.env.LANDWIJZER_VERGELIJK ?? '').split(':').filter(Boolean);

const mediaan = (rij) => [...rij].sort((a, b) => a - b)[Math.floor(rij.length / 2)];
const slapen = (ms) => new Promise((r) => setTimeout(r, ms));
const stap = (wat) => process.stderr.write(`bench/web: ${wat}\n`);

// Records, in the page, the first frame that shows the title screen (its banner on row 10), and
// the first with the maker's line on row 21, where its key loop runs; on the page's clock (0 is
// the start of the navigation).
function titelMoment() {
  const kijk = () => {
    const rijen = window.landwijzer?.rijen();
    if (rijen && window.titelMoment === undefined && rijen[9].includes('▄████▄')) {
      window.titelMoment = window.landwijzer.laatsteBeeld();
    }
    if (rijen && rijen[20].includes('ZOR Software'))
      window.toetsMoment = window.landwijzer.laatsteBeeld();
    else requestAnimationFrame(kijk);
  };
  requestAnimationFrame(kijk);
}

async function laden(server, chromium) {
  const tijden = [];
  const toetsTijden = [];
  let bytes = 0;
  for (let keer = 0; keer < KEREN; ++keer) {
    const context = await chromium.createBrowserContext();
    const pagina = await context.newPage();
    await pagina.evaluateOnNewDocument(titelMoment);
    const voor = server.verstuurd();
    await pagina.goto(`${server.adres}?stil`);
    await pagina.waitForFunction(() => window.toetsMoment !== undefined, { timeout: 20000 });
    tijden.push(await pagina.evaluate(() => window.titelMoment));
    toetsTijden.push(await pagina.evaluate(() => window.toetsMoment));
    // The first visit in full: the page, then the service worker keeping its files.
    await pagina.evaluate(() => navigator.serviceWorker.ready);
    await slapen(500);
    bytes = server.verstuurd() - voor;
    await context.close();
  }
  return { tijden, toetsTijden, bytes };
}

// Page loads on Slow 3G (the DevTools profile: 2 s of latency, 50 kB a second each way), each in
// a fresh context: to the title's first frame, and to the page's first paint (its bar with the
// switches and the loading's note).
async function traagLaden(server, chromium) {
  const tijden = [];
  const verven = [];
  for (let keer = 0; keer < TRAAG; ++keer) {
    const context = await chromium.createBrowserContext();
    const pagina = await context.newPage();
    await pagina.emulateNetworkConditions(PredefinedNetworkConditions['Slow 3G']);
    await pagina.evaluateOnNewDocument(titelMoment);
    await pagina.goto(`${server.adres}?stil`, { timeout: 120000 });
    await pagina.waitForFunction(() => window.titelMoment !== undefined, { timeout: 120000 });
    tijden.push(await pagina.evaluate(() => window.titelMoment));
    verven.push(
      await pagina.evaluate(
        () => performance.getEntriesByName('first-contentful-paint')[0]?.startTime,
      ),
    );
    await context.close();
  }
  return { tijden, verven };
}

// A returning visitor after a deploy: one visit (the service worker keeps the site), a new build
// over the files (the page's script, the glue and the wasm changed), and the next visit; the
// bodies the host sends from that visit until the worker keeps the new build, and the gzipped
// size of what changed.
async function naDeploy(chromium) {
  const kopie = kopieVanDeSite();
  // The build served was made an hour ago: a host's times are in whole seconds, and a deploy in
  // the second of the visit would look unchanged.
  const uurGeleden = Date.now() / 1000 - 3600;
  for (const naam of readdirSync(kopie.map))
    utimesSync(join(kopie.map, naam), uurGeleden, uurGeleden);
  const server = await serveer({ inpakken: true, map: kopie.map });
  const stempel = () =>
    /const KAS = '([^']+)'/.exec(readFileSync(join(kopie.map, 'sw.js'), 'utf8'))[1];
  const gehouden = (pagina, naam) =>
    pagina.waitForFunction(
      async (naam) => {
        const namen = await caches.keys();
        return namen.length === 1 && namen[0] === naam;
      },
      { timeout: 30000, polling: 100 },
      naam,
    );
  try {
    const context = await chromium.createBrowserContext();
    const pagina = await context.newPage();
    await pagina.goto(`${server.adres}?stil`);
    await wachtTot(pagina, isTitel, 20000, 'the title');
    await gehouden(pagina, stempel());
    const oud = new Map(
      bestandenVan(kopie.map).map((naam) => [naam, readFileSync(join(kopie.map, naam))]),
    );
    volgendeBouw(kopie.map, 'bench', BOUWBRON);
    const veranderd = bestandenVan(kopie.map).filter(
      (naam) => !oud.get(naam)?.equals(readFileSync(join(kopie.map, naam))),
    );
    const voor = server.verstuurd();
    await pagina.reload();
    await wachtTot(pagina, isTitel, 20000, 'the title');
    await gehouden(pagina, stempel());
    await slapen(500);
    const bytes = server.verstuurd() - voor;
    await context.close();
    const gz = veranderd.reduce(
      (som, naam) => som + gzipSync(readFileSync(join(kopie.map, naam)), { level: 9 }).length,
      0,
    );
    return { bytes, veranderd, gz };
  } finally {
    await server.sluit();
    kopie.weg();
  }
}

// A key to its echo: the letter pressed at the question stands at (14, 30) in the frame drawn
// after it; from the keydown's time stamp to the end of that frame's drawing.
async function echo(pagina, letter) {
  // The watch is in place before the key goes out; its outcome is fetched after.
  await pagina.evaluate((letter) => {
    window.echo = new Promise((klaar, fout) => {
      let gedrukt = null;
      window.addEventListener(
        'keydown',
        (e) => {
          gedrukt = e.timeStamp;
        },
        { capture: true, once: true },
      );
      const begin = performance.now();
      const kijk = () => {
        if (gedrukt !== null && window.landwijzer.rijen()[13][29] === letter) {
          klaar(window.landwijzer.laatsteBeeld() - gedrukt);
        } else if (performance.now() - begin > 5000) {
          fout(
            new Error(
              `no echo of ${letter}: ${gedrukt === null ? 'no keydown' : 'not on the screen'}\n${window.landwijzer.rijen().join('\n')}`,
            ),
          );
        } else {
          requestAnimationFrame(kijk);
        }
      };
      requestAnimationFrame(kijk);
    });
  }, letter);
  await pagina.keyboard.press(letter.toLowerCase());
  return pagina.evaluate(() => window.echo);
}

// Runs the terminal version in tmux and keeps what it wrote: the title from its start (its
// changes at their own pace, measured from its third second to its thirteenth), and the question's
// screen (all it took to get there, written at once, measured from a second after).
function neemOp() {
  stap(`recording ${TERMINAL} in tmux`);
  const map = mkdtempSync(join(tmpdir(), 'landwijzer-opname-'));
  try {
    const { status } = spawnSync(BENCH, ['xterm-opname', TERMINAL, map], {
      stdio: ['ignore', 'inherit', 'inherit'],
    });
    if (status !== 0) throw new Error(`recording the terminal version failed (${status})`);
    const bytes = readFileSync(join(map, 'bytes'));
    const momenten = Object.fromEntries(
      readFileSync(join(map, 'momenten'), 'utf8')
        .trim()
        .split('\n')
        .map((regel) => regel.split(' '))
        .map(([naam, tijd]) => [naam, Number(tijd)]),
    );
    let plaats = 0;
    const reads = readFileSync(join(map, 'opname.log'), 'utf8')
      .trim()
      .split('\n')
      .map((regel) => {
        const [tijd, lengte] = regel.split(' ').map(Number);
        const stuk = { tijd, b64: bytes.subarray(plaats, plaats + lengte).toString('base64') };
        plaats += lengte;
        return stuk;
      });
    if (plaats !== bytes.length)
      throw new Error(`the log has ${plaats} bytes, the recording ${bytes.length}`);
    const begin = reads[0].tijd;
    return {
      titel: {
        voor: (momenten.titel - begin) * 1000 + 3000,
        stukken: reads
          .filter((stuk) => stuk.tijd <= momenten.titel + 3 + SECONDEN + 1)
          .map((stuk) => ({ ms: (stuk.tijd - begin) * 1000, b64: stuk.b64 })),
      },
      vraag: {
        voor: 1000,
        stukken: reads
          .filter((stuk) => stuk.tijd <= momenten.vraag + 1)
          .map((stuk) => ({ ms: 0, b64: stuk.b64 })),
      },
    };
  } finally {
    rmSync(map, { recursive: true, force: true });
  }
}

// The rounds as a table: per screen the floor, the pages and xterm.js; CPU of each round, its
// median, changes a second, CPU per change, and the median of the rounds' ratios to the floor.
function cpuTabel(rondes, namen, blanco) {
  const m = (waarden) => mediaan(waarden);
  const regels = [
    `| Screen | Who | CPU % of a core, round by round | Median | Changes a second | ms of CPU per change | Against the floor (median of the rounds) |`,
    '|---|---|---|---|---|---|---|',
  ];
  for (const [scherm, bodem, wat] of [
    ['titel', 'bodemTitel', 'title'],
    ['vraag', 'bodemVraag', 'question'],
  ]) {
    const wie = [
      [`floor (${wat})`, (r) => r[bodem]],
      ...namen.map((naam) => [naam, (r) => r[naam][scherm]]),
      ...['dom', 'canvas'].map((renderer) => [
        `xterm.js ${renderer}`,
        (r) => r[`xterm ${renderer}`][scherm],
      ]),
    ];
    for (const [naam, van] of wie) {
      const procenten = rondes.map((r) => van(r).procent);
      const veranderingen = m(rondes.map((r) => van(r).veranderingen));
      const perVerandering = m(rondes.map((r) => (van(r).procent * 10) / van(r).veranderingen));
      const tegen = m(rondes.map((r) => van(r).procent / r[bodem].procent));
      regels.push(
        `| ${wat} | ${naam} | ${procenten.map((p) => p.toFixed(2)).join(' / ')} | ${m(procenten).toFixed(2)} | ${veranderingen.toFixed(2)} | ${perVerandering.toFixed(2)} | ${tegen.toFixed(2)}x |`,
      );
    }
  }
  regels.push(`| | a blank page | ${blanco.toFixed(2)} | | | | |`);
  return regels;
}

const server = await serveer({ inpakken: true });
const vergelijk = await Promise.all(
  VERGELIJK.map(async (site) => ({
    naam: basename(site),
    ...(await serveer({ inpakken: true, map: site })),
  })),
);
const chromium = await browser();
const regels = [];
try {
  stap('page loads');
  const { tijden, toetsTijden, bytes } = await laden(server, chromium);
  const bestanden = bestandenVan(SITE).map((naam) => ({
    naam,
    gz: gzipSync(readFileSync(join(SITE, naam)), { level: 9 }).length,
  }));
  stap('CPU on a blank page');
  // A page of its own in front, measured for `seconden`, then closed: what one page left
  // running (a timer, a script's names) never counts in the next one. `klaar` sets it going and
  // `tellen` gives the changes it has made so far.
  const opEigenPagina = async (
    html,
    { klaar = async () => {}, tellen = async () => 0, seconden = SECONDEN } = {},
  ) => {
    const eigen = await chromium.newPage();
    await eigen.bringToFront();
    await eigen.setContent(html);
    await klaar(eigen);
    const eerst = await tellen(eigen);
    const { procent } = await cpu(chromium, seconden);
    const veranderingen = ((await tellen(eigen)) - eerst) / seconden;
    await eigen.close();
    return { procent, veranderingen };
  };
  const blanco = (await opEigenPagina('<!doctype html><title>leeg</title>')).procent;
  // The floor of what a screen asks of this browser: a canvas of the same size where one cell
  // changes as often as the screen changes, the question's cursor blink (on and off every
  // 229 ms) and the title's frames (one every 2 ticks), with a timer that wakes as often as the
  // question's answer clock (every 2 ticks). It counts its changes, to show that they ran.
  const bodem = async (perSeconde, seconden) => {
    const gemeten = await opEigenPagina(
      `<canvas id="c" width="960" height="725"></canvas>
    <script>
      const c = document.getElementById('c').getContext('2d', { alpha: false });
      window.veranderd = 0;
      setInterval(() => {}, ${2 * TIK});
      setInterval(() => {
        c.fillStyle = ++window.veranderd % 2 ? '#fff' : '#000';
        c.fillRect(360, 406, 12, 4);
      }, ${1000 / perSeconde});
    </script>`,
      { seconden, tellen: (eigen) => eigen.evaluate(() => window.veranderd) },
    );
    if (gemeten.veranderingen < perSeconde * 0.9) {
      throw new Error(
        `the bare canvas changed ${gemeten.veranderingen} times a second, not ${perSeconde}`,
      );
    }
    return gemeten;
  };

  // The page: the title from `RUSTEN` s after it came (so after the WebAssembly's tier-up, as a
  // player's page runs), then the first question; its changes are the frames it drew.
  const beelden = (pagina) => pagina.evaluate(() => window.landwijzer.beelden());
  const deSite = async (adres) => {
    const pagina = await chromium.newPage();
    await pagina.bringToFront();
    await pagina.goto(`${adres}?stil`);
    await wachtTot(pagina, isTitel, 20000, 'the title');
    await slapen(RUSTEN * 1000);
    const meet = async (seconden) => {
      const eerst = await beelden(pagina);
      const { procent } = await cpu(chromium, seconden);
      return { procent, veranderingen: ((await beelden(pagina)) - eerst) / seconden };
    };
    const titel = await meet(SECONDEN);
    await naarDeVraag(pagina);
    await slapen(300);
    const vraag = await meet(VRAAG_SECONDEN);
    await pagina.close();
    return { titel, vraag };
  };

  // The terminal version in xterm.js: what it wrote on the title, replayed at its own pace, and
  // the question's screen written at once, then only xterm.js's cursor blinking (the DOM renderer
  // blinks by a CSS animation of 1 s, the canvas renderer by a 600 ms timer: 2 and 1.67 changes
  // a second, counted so; the title's changes are its renders, counted). The game shows its
  // cursor with the terminal's cnorm, whose ESC [?12l stops xterm.js's blink: the PC's cursor
  // blinks, so after the question's screen ESC [?12h starts it again.
  const opname = neemOp();
  const XTERM = ['xterm/lib/xterm.js', 'addon-canvas/lib/addon-canvas.js'].map((bestand) =>
    readFileSync(join(MODULES, '@xterm', bestand), 'utf8'),
  );
  const XTERM_CSS = readFileSync(join(MODULES, '@xterm/xterm/css/xterm.css'), 'utf8');
  const xterm = (renderer, scherm) =>
    opEigenPagina(
      `<!doctype html><style>${XTERM_CSS}
    body { margin: 0; background: #000; }</style><div id="t"></div>
    <script>${XTERM[0]}</script><script>${XTERM[1]}</script>
    <script>
      window.term = new Terminal({ cols: 80, rows: 25, fontFamily: 'DejaVu Sans Mono', fontSize: 24,
        cursorBlink: true });
      term.open(document.getElementById('t'));
      if (${renderer === 'canvas'}) term.loadAddon(new CanvasAddon.CanvasAddon());
      term.focus();
      window.veranderd = 0;
      term.onRender(() => { window.veranderd += 1; });
    </script>`,
      {
        seconden: scherm === 'titel' ? SECONDEN : VRAAG_SECONDEN,
        klaar: async (eigen) => {
          await eigen.evaluate(
            ({ stukken, voor, knipperen }) =>
              new Promise((klaar) => {
                const begin = performance.now();
                const bytes = (b64) => Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
                let volgende = 0;
                const speel = () => {
                  while (
                    volgende < stukken.length &&
                    stukken[volgende].ms <= performance.now() - begin
                  ) {
                    window.term.write(bytes(stukken[volgende].b64));
                    volgende += 1;
                  }
                  if (volgende < stukken.length)
                    setTimeout(speel, stukken[volgende].ms - (performance.now() - begin));
                  else if (knipperen) window.term.write('\x1b[?12h');
                };
                speel();
                // The measurement starts once the screen stands.
                setTimeout(klaar, voor);
              }),
            { ...opname[scherm], knipperen: scherm === 'vraag' },
          );
        },
        tellen: (eigen) => eigen.evaluate(() => window.veranderd),
      },
    ).then((gemeten) =>
      scherm === 'titel'
        ? gemeten
        : { ...gemeten, veranderingen: renderer === 'dom' ? 2 : 1000 / 600 },
    );

  const sites = [{ naam: 'the page', adres: server.adres }, ...vergelijk];
  const rondes = [];
  for (let ronde = 1; ronde <= RONDEN; ++ronde) {
    stap(
      `CPU, round ${ronde} of ${RONDEN}: floors, the page${vergelijk.length ? 's' : ''}, xterm.js`,
    );
    const r = {
      bodemVraag: await bodem(1000 / 229, VRAAG_SECONDEN),
      bodemTitel: await bodem(1000 / (2 * TIK), SECONDEN),
    };
    for (const site of sites) r[site.naam] = await deSite(site.adres);
    for (const renderer of ['dom', 'canvas']) {
      r[`xterm ${renderer}`] = {
        titel: await xterm(renderer, 'titel'),
        vraag: await xterm(renderer, 'vraag'),
      };
    }
    rondes.push(r);
  }

  // The first question once more, for the keys and the clock.
  const pagina = await chromium.newPage();
  await pagina.bringToFront();
  await pagina.goto(`${server.adres}?stil`);
  let scherm = await naarDeVraag(pagina);
  const echos = [];
  stap("keys to their echo, the clock's run-out");
  for (let vraag = 0; vraag < 3; ++vraag) {
    const letter = juisteLetter(gevraagdePlaats(scherm));
    echos.push(await echo(pagina, letter));
    await wachtTot(pagina, (s) => opRij(s, 18, 'G O E D'), 10000, 'G O E D');
    if (vraag < 2) scherm = await wachtOpVraag(pagina);
  }
  // The fourth question runs out: the message comes 200 ticks and the 2 s pause (36 ticks) later.
  const { duur } = await meetVraag(pagina);
  const uitloop = duur - 36 * TIK;
  stap('page loads on Slow 3G, a deploy');
  const traag = await traagLaden(server, chromium);
  const deploy = await naDeploy(chromium);
  // Last: their closed contexts' processes would leave during the CPU figures above.
  const laadRegels = [
    '| What | Target | Measured |',
    '|---|---|---|',
    `| Page load to the title screen's first frame (first visit, ${KEREN} loads) | ≤ 300 ms | median ${mediaan(tijden).toFixed(0)} ms (${Math.min(...tijden).toFixed(0)}-${Math.max(...tijden).toFixed(0)}) |`,
    `| Page load to the maker's line on row 21, where the title takes keys | | median ${mediaan(toetsTijden).toFixed(0)} ms (${Math.min(...toetsTijden).toFixed(0)}-${Math.max(...toetsTijden).toFixed(0)}) |`,
    `| Page load to the title's first frame on Slow 3G (${TRAAG} loads) | | ${traag.tijden.map((t) => t.toFixed(0)).join(', ')} ms |`,
    `| the first paint on Slow 3G (the bar, its switches, the loading's note) | | ${traag.verven.map((t) => t?.toFixed(0)).join(', ')} ms |`,
    `| Bytes downloaded, gzipped: the first visit with the service worker's copy | ≤ 400 KB | ${(bytes / 1024).toFixed(1)} KB |`,
    `| the files, gzipped: ${bestanden.map((b) => `${b.naam} ${(b.gz / 1024).toFixed(1)}`).join(', ')} KB | | ${(bestanden.reduce((s, b) => s + b.gz, 0) / 1024).toFixed(1)} KB |`,
    `| Bytes downloaded by a returning visitor after a deploy, until the new build is kept (changed: ${deploy.veranderd.join(', ')}, ${(deploy.gz / 1024).toFixed(1)} KB gzipped) | only what changed | ${(deploy.bytes / 1024).toFixed(1)} KB |`,
  ];
  regels.push(
    ...laadRegels,
    `| A key to its echo on the screen (3 answers) | ≤ 16.7 ms | ${echos.map((e) => e.toFixed(1)).join(', ')} ms |`,
    `| The answer clock's run-out: from the question's first frame, less the 2 s pause (36 ticks) before "T I J D   I S   O M" | 200 ticks = ${(200 * TIK).toFixed(1)} ms, within a frame | ${uitloop.toFixed(1)} ms (${(uitloop - 200 * TIK).toFixed(1)} ms) |`,
  );
  regels.push(
    '',
    ...cpuTabel(
      rondes,
      sites.map((site) => site.naam),
      blanco,
    ),
  );
} finally {
  await chromium.close();
  await server.sluit();
  for (const site of vergelijk) await site.sluit();
}
console.log(regels.join('\n'));
