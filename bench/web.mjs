// Measures the web page in Debian's chromium, headless, served from 127.0.0.1 (gzipped, as a real
// host would), and prints a Markdown table: page load to the title, unthrottled and on Slow 3G,
// bytes downloaded at a first visit and by a returning visitor after a deploy, CPU of all the
// browser's processes on the title (which animates), on a question (which waits) and on a blank
// page, a key to its echo on the screen, the answer clock's run-out.
//
//   bench/web.sh        (builds build-web/ first; about three minutes)
import { readFileSync, readdirSync, utimesSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { browser, gevraagdePlaats, isTitel, juisteLetter, kopieVanDeSite, meetVraag, naarDeVraag,
  opRij, PredefinedNetworkConditions, serveer, SITE, volgendeBouw, wachtOpVraag, wachtTot }
  from '../tests/web/hulp.mjs';

const TIK = 1000 / 18.2065;
const KEREN = 9;  // page loads
const TRAAG = 3;  // page loads on Slow 3G
// The source tree whose build step makes the deploy (another checkout's, for figures of before).
const BOUWBRON = process.env.LANDWIJZER_BOUWBRON;
const SECONDEN = 10;  // per screen for the CPU
const RUSTEN = 8;  // seconds on the title before its CPU is measured

const mediaan = (rij) => [...rij].sort((a, b) => a - b)[Math.floor(rij.length / 2)];
const slapen = (ms) => new Promise((r) => setTimeout(r, ms));
const stap = (wat) => process.stderr.write(`bench/web: ${wat}\n`);

// User and system time of the process `pid` and all its descendants, in clock ticks (1/100 s).
function cpuTicks(pid) {
  let totaal = 0;
  const kinderen = new Map();
  for (const naam of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = readFileSync(`/proc/${naam}/stat`, 'utf8');
      const velden = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const ouder = Number(velden[1]);
      if (!kinderen.has(ouder)) kinderen.set(ouder, []);
      kinderen.get(ouder).push({ pid: Number(naam), tijd: Number(velden[11]) + Number(velden[12]) });
    } catch {
      // gone meanwhile
    }
  }
  const stapel = [pid];
  const eigen = readFileSync(`/proc/${pid}/stat`, 'utf8');
  const velden = eigen.slice(eigen.lastIndexOf(')') + 2).split(' ');
  totaal += Number(velden[11]) + Number(velden[12]);
  while (stapel.length) {
    for (const kind of kinderen.get(stapel.pop()) ?? []) {
      totaal += kind.tijd;
      stapel.push(kind.pid);
    }
  }
  return totaal;
}

// Per cent of one core that the browser's processes use over `seconden`.
async function cpu(chromium, seconden) {
  const pid = chromium.process().pid;
  const voor = cpuTicks(pid);
  const begin = performance.now();
  await slapen(seconden * 1000);
  const na = cpuTicks(pid);
  return ((na - voor) / 100 / ((performance.now() - begin) / 1000)) * 100;
}

// Records, in the page, the first frame that shows the title screen (its banner on row 10), and
// the first with the maker's line on row 21, where its key loop runs; on the page's clock (0 is
// the start of the navigation).
function titelMoment() {
  const kijk = () => {
    const rijen = window.landwijzer?.rijen();
    if (rijen && window.titelMoment === undefined && rijen[9].includes('▄████▄')) {
      window.titelMoment = window.landwijzer.laatsteBeeld();
    }
    if (rijen && rijen[20].includes('ZOR Software')) window.toetsMoment = window.landwijzer.laatsteBeeld();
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
    verven.push(await pagina.evaluate(() => performance.getEntriesByName('first-contentful-paint')[0]?.startTime));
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
  for (const naam of readdirSync(kopie.map)) utimesSync(join(kopie.map, naam), uurGeleden, uurGeleden);
  const server = await serveer({ inpakken: true, map: kopie.map });
  const stempel = () => /const KAS = '([^']+)'/.exec(readFileSync(join(kopie.map, 'sw.js'), 'utf8'))[1];
  const gehouden = (pagina, naam) => pagina.waitForFunction(async (naam) => {
    const namen = await caches.keys();
    return namen.length === 1 && namen[0] === naam;
  }, { timeout: 30000, polling: 100 }, naam);
  try {
    const context = await chromium.createBrowserContext();
    const pagina = await context.newPage();
    await pagina.goto(`${server.adres}?stil`);
    await wachtTot(pagina, isTitel, 20000, 'the title');
    await gehouden(pagina, stempel());
    const oud = new Map(readdirSync(kopie.map).map((naam) => [naam, readFileSync(join(kopie.map, naam))]));
    volgendeBouw(kopie.map, 'bench', BOUWBRON);
    const veranderd = readdirSync(kopie.map).filter((naam) => !oud.get(naam)?.equals(readFileSync(join(kopie.map, naam))));
    const voor = server.verstuurd();
    await pagina.reload();
    await wachtTot(pagina, isTitel, 20000, 'the title');
    await gehouden(pagina, stempel());
    await slapen(500);
    const bytes = server.verstuurd() - voor;
    await context.close();
    const gz = veranderd.reduce((som, naam) => som + gzipSync(readFileSync(join(kopie.map, naam)), { level: 9 }).length, 0);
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
  await pagina.evaluate((letter) => { window.echo = new Promise((klaar, fout) => {
    let gedrukt = null;
    window.addEventListener('keydown', (e) => { gedrukt = e.timeStamp; }, { capture: true, once: true });
    const begin = performance.now();
    const kijk = () => {
      if (gedrukt !== null && window.landwijzer.rijen()[13][29] === letter) {
        klaar(window.landwijzer.laatsteBeeld() - gedrukt);
      } else if (performance.now() - begin > 5000) {
        fout(new Error(`no echo of ${letter}: ${gedrukt === null ? 'no keydown' : 'not on the screen'}\n${window.landwijzer.rijen().join('\n')}`));
      } else {
        requestAnimationFrame(kijk);
      }
    };
    requestAnimationFrame(kijk);
  }); }, letter);
  await pagina.keyboard.press(letter.toLowerCase());
  return pagina.evaluate(() => window.echo);
}

const server = await serveer({ inpakken: true });
const chromium = await browser();
const regels = [];
try {
  stap('page loads');
  const { tijden, toetsTijden, bytes } = await laden(server, chromium);
  const bestanden = readdirSync(SITE).map((naam) => ({ naam,
    gz: gzipSync(readFileSync(join(SITE, naam)), { level: 9 }).length }));
  stap('CPU on a blank page and on bare canvases, the title, a question');
  // A page of its own in front, measured for `SECONDEN`, then closed: what one page left
  // running (a timer, a script's names) never counts in the next one.
  const opEigenPagina = async (html, kijk = async () => {}) => {
    const eigen = await chromium.newPage();
    await eigen.bringToFront();
    await eigen.setContent(html);
    const procent = await cpu(chromium, SECONDEN);
    await kijk(eigen);
    await eigen.close();
    return procent;
  };
  const blanco = await opEigenPagina('<!doctype html><title>leeg</title>');
  // The floor of what a screen asks of this browser: a canvas of the same size where one cell
  // changes as often as the screen changes, the question's cursor blink (on and off every
  // 229 ms) and the title's frames (one every 2 ticks), with a timer that wakes as often as the
  // question's answer clock (every 2 ticks). It counts its changes, to show that they ran.
  const bodem = (perSeconde) => opEigenPagina(`<canvas id="c" width="960" height="725"></canvas>
    <script>
      const c = document.getElementById('c').getContext('2d', { alpha: false });
      window.veranderd = 0;
      setInterval(() => {}, ${2 * TIK});
      setInterval(() => {
        c.fillStyle = ++window.veranderd % 2 ? '#fff' : '#000';
        c.fillRect(360, 406, 12, 4);
      }, ${1000 / perSeconde});
    </script>`, async (eigen) => {
      const veranderd = await eigen.evaluate(() => window.veranderd);
      if (veranderd < perSeconde * SECONDEN * 0.9) {
        throw new Error(`the bare canvas changed ${veranderd} times in ${SECONDEN} s, not ${perSeconde} a second`);
      }
    });
  const bodemVraag = await bodem(1000 / 229);
  const bodemTitel = await bodem(1000 / (2 * TIK));
  const pagina = await chromium.newPage();
  await pagina.bringToFront();
  await pagina.goto(`${server.adres}?stil`);
  await wachtTot(pagina, isTitel, 20000, 'the title');
  // Measured once the WebAssembly's hot functions are compiled anew (its tier-up, a few hundred
  // milliseconds of one background thread after the start), as a player's page runs.
  await slapen(RUSTEN * 1000);
  const titel = await cpu(chromium, SECONDEN);

  // The CPU on the first question; three questions answered right, each key timed to its echo.
  let scherm = await naarDeVraag(pagina);
  const vraagCpu = await cpu(chromium, 8);
  const echos = [];
  stap('keys to their echo, the clock\'s run-out');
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
    `| CPU of all the browser's processes, title (animates), ${SECONDEN} s from ${RUSTEN} s after it came | ≤ 3 % | ${titel.toFixed(2)} % |`,
    `| CPU, a question (waits, its clock runs), 8 s | ≤ 1 % | ${vraagCpu.toFixed(2)} % |`,
    `| CPU, the same browser on a blank page, ${SECONDEN} s | | ${blanco.toFixed(2)} % |`,
    `| CPU, a bare canvas with one cell changing 4.4 times a second, as the question's cursor (its floor), ${SECONDEN} s | | ${bodemVraag.toFixed(2)} % |`,
    `| CPU, the same canvas with the cell changing 9.1 times a second, as the title's frames (its floor), ${SECONDEN} s | | ${bodemTitel.toFixed(2)} % |`,
    `| A key to its echo on the screen (3 answers) | ≤ 16.7 ms | ${echos.map((e) => e.toFixed(1)).join(', ')} ms |`,
    `| The answer clock's run-out: from the question's first frame, less the 2 s pause (36 ticks) before "T I J D   I S   O M" | 200 ticks = ${(200 * TIK).toFixed(1)} ms, within a frame | ${uitloop.toFixed(1)} ms (${(uitloop - 200 * TIK).toFixed(1)} ms) |`,
  );
} finally {
  await chromium.close();
  await server.sluit();
}
console.log(regels.join('\n'));
