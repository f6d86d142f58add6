// What the browser tests and the bench share: the built page served from 127.0.0.1 by a small
// static server, and a browser, headless, driven by puppeteer-core: Debian's chromium over the
// DevTools protocol, or Debian's Firefox ESR over WebDriver BiDi (LANDWIJZER_BROWSER=firefox).
// Where the two drivers differ (keys, touch, downloads) the helpers here bridge it.
import { createServer } from 'node:http';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import {
  appendFileSync,
  cpSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  rmSync,
  statSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { after, before, test as nodeTest } from 'node:test';
import { fileURLToPath } from 'node:url';
import { isDeepStrictEqual } from 'node:util';
import { gzipSync } from 'node:zlib';
import puppeteer from 'puppeteer-core';

// The DevTools profiles of slow networks, for the bench (which finds puppeteer only through here).
export { PredefinedNetworkConditions } from 'puppeteer-core';

const HIER = fileURLToPath(new URL('.', import.meta.url));
export const SITE = process.env.LANDWIJZER_SITE ?? join(HIER, '../../build-web/site');
export const CHROMIUM = process.env.LANDWIJZER_CHROMIUM ?? '/usr/bin/chromium';
export const FIREFOX = process.env.LANDWIJZER_FIREFOX ?? '/usr/bin/firefox-esr';
// The browser the tests drive: chromium (unless told) or firefox; or webkit, whose tests (in
// webkit/) drive it through its own WebDriver and take only the server and the screen's helpers
// from here.
export const BROWSER = process.env.LANDWIJZER_BROWSER || 'chromium';
if (!['chromium', 'firefox', 'webkit'].includes(BROWSER)) {
  throw new Error(`LANDWIJZER_BROWSER=${BROWSER}: chromium, firefox or webkit`);
}
// Chromium slowed down this many times over the DevTools protocol (LANDWIJZER_CPU_TRAAG=4), to
// find the checks that race the page; Firefox offers no such switch and runs at its own speed.
const TRAAG = Number(process.env.LANDWIJZER_CPU_TRAAG ?? 1);

// A test of the browser tests, its name ending in the browser's, so a failure names the engine.
export const test = (naam, ...rest) => nodeTest(`${naam} [${BROWSER}]`, ...rest);

// The options of a test that only chromium can answer (the DevTools protocol): skipped in the
// others, which say why.
export const ALLEEN_CHROMIUM = {
  skip: BROWSER !== 'chromium' && 'it asks what only the DevTools protocol of chromium tells',
};

const SOORTEN = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.woff': 'font/woff',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
};

// Serves `map` (the built site unless told) on 127.0.0.1 at a free port, as a plain static host
// does (Last-Modified, and 304 for a request that has the file already); with `inpakken` gzipped
// for a client that asks. Counts the bytes of the bodies it sends. Gives { adres, verstuurd(),
// sluit }. A slow or broken host: `ophouden` maps a path to { na, tot }, its first `na` bytes
// sent at once and the rest when the promise `tot` is settled; a path in `ontbreekt` is a 404.
// A host of its own kind: `koppen`, headers sent with every file (a Content-Security-Policy, a
// Cache-Control of its own); `naam`, the host name the address gives (one the browser maps to
// 127.0.0.1, browser({ naam })).
export async function serveer({
  inpakken = false,
  map = SITE,
  ophouden = {},
  ontbreekt = [],
  koppen = {},
  naam = '127.0.0.1',
} = {}) {
  if (!existsSync(join(map, 'index.html')))
    throw new Error(`no web build in ${map}: run ./build.sh web`);
  let verstuurd = 0;
  const ingepakt = new Map(); // file and its time -> its gzipped bytes, made once as a host keeps them
  const server = createServer((vraag, antwoord) => {
    const pad = normalize(decodeURIComponent(new URL(vraag.url, 'http://x').pathname));
    const bestand = join(map, pad.endsWith('/') ? `${pad}index.html` : pad);
    if (
      !bestand.startsWith(map) ||
      !existsSync(bestand) ||
      !statSync(bestand).isFile() ||
      ontbreekt.includes(pad)
    ) {
      antwoord.writeHead(404).end();
      return;
    }
    const gewijzigd = new Date(Math.floor(statSync(bestand).mtimeMs / 1000) * 1000);
    const kop = {
      'Content-Type': SOORTEN[extname(bestand)] ?? 'application/octet-stream',
      'Cache-Control': 'no-cache',
      'Last-Modified': gewijzigd.toUTCString(),
      ...koppen,
    };
    const heeft = vraag.headers['if-modified-since'];
    if (heeft && new Date(heeft) >= gewijzigd) {
      antwoord.writeHead(304, kop).end();
      return;
    }
    let inhoud = readFileSync(bestand);
    if (inpakken && /\bgzip\b/.test(vraag.headers['accept-encoding'] ?? '')) {
      const sleutel = `${bestand}@${gewijzigd.getTime()}`;
      if (!ingepakt.has(sleutel)) ingepakt.set(sleutel, gzipSync(inhoud, { level: 9 }));
      inhoud = ingepakt.get(sleutel);
      kop['Content-Encoding'] = 'gzip';
    }
    verstuurd += inhoud.length;
    const { na, tot } = ophouden[pad] ?? { na: inhoud.length };
    antwoord.writeHead(200, kop);
    antwoord.write(inhoud.subarray(0, na));
    Promise.resolve(tot).finally(() => antwoord.end(inhoud.subarray(na)));
  });
  await new Promise((klaar) => server.listen(0, '127.0.0.1', klaar));
  return {
    adres: `http://${naam}:${server.address().port}/`,
    verstuurd: () => verstuurd,
    sluit: () =>
      new Promise((klaar) => {
        server.closeAllConnections();
        server.close(klaar);
      }),
  };
}

// Starts the browser headless with a fresh profile, whose downloads go to its folder
// `b.downloads`; fails loudly when it is not there. A touch screen (`aanraak`): chromium takes it
// per page, from setViewport's hasTouch; Firefox from its pointer prefs, for the whole browser.
// A system that asks for less motion (`minderBeweging`): chromium's every page emulates it,
// Firefox has it from a pref. The screen a full-screen page fills (`scherm`, { breedte, hoogte }
// in CSS px): chromium's is a page's own, from setViewport's isMobile; headless Firefox has one
// screen for the whole browser, from the environment. A host name that is 127.0.0.1 (`naam`), as a
// school's server is no secure origin: chromium maps it by its resolver's rules, Firefox by its
// list of local domains. A `profiel` folder given is the profile, kept when the browser closes
// (for a browser started again on it).
export async function browser({
  aanraak = false,
  minderBeweging = false,
  scherm = null,
  naam = null,
  profiel: eigen = null,
} = {}) {
  if (BROWSER === 'webkit')
    throw new Error('puppeteer drives chromium or firefox; webkit/ its own');
  const pad = BROWSER === 'firefox' ? FIREFOX : CHROMIUM;
  if (!existsSync(pad)) {
    throw new Error(`${pad} is missing: install Debian's ${BROWSER} (tools/install-deps.sh test)`);
  }
  const profiel = eigen ?? mkdtempSync(join(tmpdir(), `landwijzer-${BROWSER}-`));
  const downloads = join(profiel, 'downloads');
  mkdirSync(downloads, { recursive: true });
  const b = await (BROWSER === 'firefox'
    ? firefox(profiel, downloads, { aanraak, minderBeweging, scherm, naam })
    : chromium(profiel, downloads, naam));
  b.downloads = downloads;
  if ((TRAAG > 1 || minderBeweging) && BROWSER === 'chromium') {
    const nieuw = b.newPage.bind(b);
    b.newPage = async (...opties) => {
      const pagina = await nieuw(...opties);
      if (TRAAG > 1) await pagina.emulateCPUThrottling(TRAAG);
      if (minderBeweging) {
        await pagina.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
      }
      return pagina;
    };
  }
  const sluit = b.close.bind(b);
  b.close = async () => {
    await sluit();
    if (!eigen) rmSync(profiel, { recursive: true, force: true });
  };
  return b;
}

function chromium(profiel, downloads, naam) {
  const argumenten = [
    ...(naam ? [`--host-resolver-rules=MAP ${naam} 127.0.0.1`] : []),
    '--headless',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--autoplay-policy=no-user-gesture-required',
    `--user-data-dir=${profiel}`,
  ];
  // Chromium's sandbox refuses to run as root (CI runs as root); for anyone else it stays on.
  if (process.getuid?.() === 0) argumenten.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: CHROMIUM,
    args: argumenten,
    headless: true,
    pipe: true,
    defaultViewport: { width: 1280, height: 800 },
    downloadBehavior: { policy: 'allow', downloadPath: downloads },
  });
}

// Firefox plays sound only to a sound server (without one every AudioContext stays "suspended"):
// PulseAudio's, which tests/web/draai.sh starts when none runs.
function firefox(profiel, downloads, { aanraak, minderBeweging, scherm, naam }) {
  const prefs = {
    // Sound without a key first, as chromium's autoplay switch has it.
    'media.autoplay.default': 0,
    'media.autoplay.block-webaudio': false,
    // A download is saved to the profile's folder without a question.
    'browser.download.folderList': 2,
    'browser.download.dir': downloads,
    'browser.download.useDownloadDir': true,
    'browser.download.always_ask_before_handling_new_types': false,
    'browser.download.start_downloads_in_tmp_dir': false,
  };
  if (aanraak) {
    // A touch screen and nothing else: coarse, without hover.
    prefs['ui.primaryPointerCapabilities'] = 1;
    prefs['ui.allPointerCapabilities'] = 1;
  }
  if (minderBeweging) prefs['ui.prefersReducedMotion'] = 1;
  if (naam) prefs['network.dns.localDomains'] = naam;
  return puppeteer.launch({
    browser: 'firefox',
    executablePath: FIREFOX,
    userDataDir: profiel,
    headless: true,
    defaultViewport: { width: 1280, height: 800 },
    extraPrefsFirefox: prefs,
    env: scherm
      ? {
          ...process.env,
          MOZ_HEADLESS_WIDTH: String(scherm.breedte),
          MOZ_HEADLESS_HEIGHT: String(scherm.hoogte),
        }
      : process.env,
  });
}

// A test file's server and browser (with `opties` as browser() takes them): started before its
// first test, stopped after its last. The fields are there once the first test runs.
export function metBrowser(opties) {
  const proef = { server: null, browser: null };
  before(async () => {
    proef.server = await serveer();
    proef.browser = await browser(opties);
  });
  after(async () => {
    await proef.browser?.close();
    await proef.server?.sluit();
  });
  return proef;
}

// The rows of the game's screen as the page shows them (index 0 is row 1).
export const rijen = (pagina) => pagina.evaluate(() => window.landwijzer?.rijen() ?? []);

// Waits until `klaar(rijen)` holds, polling the page; throws with the screen after `maximaal` ms.
export async function wachtTot(pagina, klaar, maximaal = 20000, wat = 'the screen') {
  const einde = Date.now() + maximaal;
  let laatste = [];
  while (Date.now() < einde) {
    laatste = await rijen(pagina);
    if (laatste.length && klaar(laatste)) return laatste;
    await new Promise((r) => setTimeout(r, 10));
  }
  throw new Error(`timed out waiting for ${wat}:\n${laatste.join('\n')}`);
}

export const opRij = (scherm, rij, tekst) => (scherm[rij - 1] ?? '').includes(tekst);

// The place table of the game, name to answer letter, read from its source.
const PLAATSEN = new Map(
  [
    ...readFileSync(join(HIER, '../../content/plaatsen.h'), 'latin1').matchAll(
      /\{"([^"]+)", (\d+), \d+\}/g,
    ),
  ].map(([, naam, provincie]) => [naam, String.fromCharCode(64 + Number(provincie))]),
);

// The place asked: the text between the two sides of the name box on row 9, without blanks.
export function gevraagdePlaats(scherm) {
  const [, naam = ''] = /║([^║]*)║/.exec(scherm[8] ?? '') ?? [];
  return naam.trim();
}

export const juisteLetter = (plaats) => PLAATSEN.get(plaats) ?? null;

export const cursor = (pagina) => pagina.evaluate(() => window.landwijzer.cursor());

// The rows and the cursor of one and the same frame.
export const beeld = (pagina) =>
  pagina.evaluate(() =>
    window.landwijzer
      ? { rijen: window.landwijzer.rijen(), cursor: window.landwijzer.cursor() }
      : { rijen: [], cursor: { zichtbaar: false } },
  );

// Presses `toets` until `gevolg` stands on the screen: a screen that empties the keyboard buffer
// first may throw away a key pressed while it was being drawn.
export async function drukTot(pagina, toets, gevolg, maximaal = 20000) {
  const einde = Date.now() + maximaal;
  while (Date.now() < einde) {
    await pagina.keyboard.press(toets);
    try {
      return await wachtTot(pagina, (scherm) => scherm.some((rij) => rij.includes(gevolg)), 1500);
    } catch {
      // pressed too early: again
    }
  }
  throw new Error(`"${gevolg}" never came after ${toets}:\n${(await rijen(pagina)).join('\n')}`);
}

export const isTitel = (scherm) => opRij(scherm, 21, 'ZOR Software');
export const PROMPT = 'Kies de provincie:';

// Waits for the question: the prompt on row 14 and the cursor shown for the answer letter.
export async function wachtOpVraag(pagina, maximaal = 20000) {
  const einde = Date.now() + maximaal;
  while (Date.now() < einde) {
    const {
      rijen: scherm,
      cursor: { zichtbaar },
    } = await beeld(pagina);
    if (opRij(scherm, 14, PROMPT) && zichtbaar) return scherm;
    await new Promise((r) => setTimeout(r, 10));
  }
  throw new Error(`no question:\n${(await rijen(pagina)).join('\n')}`);
}

// From the title screen through the instructions question and the player count to the first
// question of a one-player game.
export async function naarDeVraag(pagina) {
  await wachtTot(pagina, isTitel, 20000, 'the title');
  await drukTot(pagina, ' ', 'Wilt U instrukties? (J/N)');
  await drukTot(pagina, 'n', 'Kies het aantal spelers');
  await drukTot(pagina, '1', 'SPELER  1');
  await drukTot(pagina, ' ', PROMPT);
  return wachtOpVraag(pagina);
}

// Watches the page's frames (requestAnimationFrame) from now on: the time from the frame that first
// shows the next question's cursor at the prompt to the one that shows "T I J D   I S   O M", less
// the time the tab was hidden meanwhile. Gives { duur, verborgen } in ms; start it before the
// question comes.
export function meetVraag(pagina, maximaal = 60000) {
  return pagina.evaluate(
    (maximaal) =>
      new Promise((klaar, fout) => {
        let verborgen = 0;
        let sinds = null;
        let begin = null;
        const zicht = () => {
          if (document.hidden) sinds = performance.now();
          else if (sinds !== null) verborgen += performance.now() - sinds;
        };
        document.addEventListener('visibilitychange', zicht);
        const start = performance.now();
        const kijk = (moment) => {
          // The game's screen may not be there yet: the page starts it once the game has loaded.
          if (!window.landwijzer) {
            requestAnimationFrame(kijk);
            return;
          }
          const { rij, kolom, zichtbaar } = window.landwijzer.cursor();
          const prompt = window.landwijzer.rijen()[13].includes('Kies de provincie:');
          if (begin === null && zichtbaar && prompt && rij === 14 && kolom === 30) begin = moment;
          const om = window.landwijzer.rijen()[17].includes('T I J D   I S   O M');
          if (begin !== null && om) {
            document.removeEventListener('visibilitychange', zicht);
            klaar({ duur: moment - begin - verborgen, verborgen });
          } else if (performance.now() - start > maximaal) {
            fout(new Error('no question ran out'));
          } else {
            requestAnimationFrame(kijk);
          }
        };
        requestAnimationFrame(kijk);
      }),
    maximaal,
  );
}

// Plays one game of one player from the title screen: the first `goed` questions answered right,
// every later one wrong. Returns when the high-score table asks a name or shows its closing wait,
// or sooner once `klaar()` resolves true, with the number of questions and row 4 of the play
// screen at the first question.
export async function speelEenSpel(pagina, goed, maximaal = 120000, klaar = async () => false) {
  const verloop = { vragen: 0, hoogsteScoreRegel: '' };
  const einde = Date.now() + maximaal;
  let vorigeToets = 0;
  let beantwoord = false;
  // A screen that empties the keyboard buffer may have thrown a key away: again after a while.
  const druk = async (toets) => {
    if (Date.now() - vorigeToets < 1500) return;
    vorigeToets = Date.now();
    await pagina.keyboard.press(toets);
  };
  while (Date.now() < einde) {
    if (await klaar()) return verloop;
    const {
      rijen: scherm,
      cursor: { zichtbaar },
    } = await beeld(pagina);
    if (opRij(scherm, 25, 'Druk op de spatiebalk')) return verloop;
    if (opRij(scherm, 25, 'Voer uw naam in') && zichtbaar) return verloop;
    if (opRij(scherm, 14, PROMPT) && zichtbaar) {
      if (!beantwoord) {
        const juist = juisteLetter(gevraagdePlaats(scherm));
        if (!juist)
          throw new Error(
            `place "${gevraagdePlaats(scherm)}" not in the table:\n${scherm.join('\n')}`,
          );
        if (verloop.vragen === 0) verloop.hoogsteScoreRegel = scherm[3];
        const antwoord = verloop.vragen < goed ? juist : juist === 'A' ? 'B' : 'A';
        await pagina.keyboard.press(antwoord.toLowerCase());
        verloop.vragen += 1;
        beantwoord = true;
      }
    } else {
      beantwoord = false;
      if (isTitel(scherm)) await druk(' ');
      if (opRij(scherm, 16, 'Wilt U instrukties? (J/N)')) await druk('n');
      if (opRij(scherm, 24, 'Kies het aantal spelers')) await druk('1');
      if (opRij(scherm, 24, 'Druk op de spatiebalk') && opRij(scherm, 14, 'SPELER'))
        await druk(' ');
    }
    await new Promise((r) => setTimeout(r, 30));
  }
  throw new Error(
    `the game did not reach the high-score table:\n${(await rijen(pagina)).join('\n')}`,
  );
}

// Types one character as a real key of a keyboard that has it (a key with ü on it, say), with the
// modifiers `met` held ('Control', 'Alt') and the key's place `code`. Chromium gets it over the
// DevTools protocol, with a modifier as a raw keydown (so Chrome on Windows sends AltGr's
// characters); Firefox as WebDriver's key actions, which carry any character.
export async function typTeken(pagina, teken, { met = [], code = '' } = {}) {
  if (BROWSER === 'firefox') {
    for (const toets of met) await pagina.keyboard.down(toets);
    await pagina.keyboard.press(teken);
    for (const toets of [...met].reverse()) await pagina.keyboard.up(toets);
    return;
  }
  const modifiers = met.reduce((bits, toets) => bits | { Alt: 1, Control: 2 }[toets], 0);
  const cdp = await pagina.createCDPSession();
  await cdp.send(
    'Input.dispatchKeyEvent',
    modifiers
      ? {
          type: 'rawKeyDown',
          modifiers,
          key: teken,
          code,
          windowsVirtualKeyCode: teken.toUpperCase().charCodeAt(0),
        }
      : { type: 'keyDown', key: teken, code, text: teken, unmodifiedText: teken },
  );
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', modifiers, key: teken, code });
  await cdp.detach();
}

// Presses `toets` (with the modifiers `met` held) and waits until the page has had its keyup, so
// the key and what it does by default (a focus moved, a button clicked) are done. Gives whether
// the page took the key (its keydown's default prevented, as the game's keys are).
export async function drukAf(pagina, toets, met = []) {
  await pagina.evaluate((toets) => {
    window.proefToets = new Promise((klaar) => {
      let genomen = null;
      const neer = (gebeurtenis) => {
        if (gebeurtenis.key !== toets) return;
        genomen = gebeurtenis.defaultPrevented;
        removeEventListener('keydown', neer);
      };
      const op = (gebeurtenis) => {
        if (gebeurtenis.key !== toets) return;
        removeEventListener('keyup', op, true);
        klaar(genomen);
      };
      // After the page's own listener, which was there first; the keyup before anyone's.
      addEventListener('keydown', neer);
      addEventListener('keyup', op, true);
    });
  }, toets);
  for (const ander of met) await pagina.keyboard.down(ander);
  await pagina.keyboard.press(toets);
  for (const ander of [...met].reverse()) await pagina.keyboard.up(ander);
  return pagina.evaluate(() => window.proefToets);
}

// Reads `lees()` until it gives `verwacht` (a value, compared deeply, or a test of the value);
// throws with the last value after `maximaal` ms. For a page's state that follows an action.
export async function wachtOp(lees, verwacht, wat, maximaal = 10000) {
  const past = typeof verwacht === 'function' ? verwacht : (w) => isDeepStrictEqual(w, verwacht);
  const einde = Date.now() + maximaal;
  let laatste;
  for (;;) {
    laatste = await lees();
    if (past(laatste)) return laatste;
    if (Date.now() > einde) break;
    await new Promise((r) => setTimeout(r, 20));
  }
  throw new Error(
    `timed out waiting for ${wat}: ${JSON.stringify(laatste)}` +
      (typeof verwacht === 'function' ? '' : `, not ${JSON.stringify(verwacht)}`),
  );
}

// Clicks "Scores downloaden" (or the button `knop`, which saves the file `naam`) and gives the
// bytes of the file the browser saved into its downloads folder, taken out of it again. The page
// must be in front: a hidden tab draws no frame, and a click waits for one.
export async function downloaden(pagina, knop = '#downloaden', naam = 'LANDWIJ.HS') {
  const map = pagina.browser().downloads;
  const bestand = join(map, naam);
  await pagina.click(knop);
  // The file is whole once it has its name and no part of a download is left (chromium writes
  // a .crdownload, Firefox a .part beside an empty file of the name).
  await wachtOp(
    () => existsSync(bestand) && !readdirSync(map).some((n) => /\.(crdownload|part)$/.test(n)),
    true,
    `${naam} in ${map}`,
  );
  try {
    return readFileSync(bestand);
  } finally {
    rmSync(bestand);
  }
}

// Clears the table that the browser keeps for the page (localStorage and IndexedDB), as clearing
// the site's data does; the page then starts without one at its next load.
export const tabelWeg = (pagina) =>
  pagina.evaluate(async () => {
    localStorage.clear();
    await new Promise((klaar, fout) => {
      const verzoek = indexedDB.deleteDatabase('landwijzer');
      verzoek.onsuccess = klaar;
      verzoek.onerror = () => fout(verzoek.error);
    });
  });

// One record of LANDWIJ.HS: the name in 15 bytes filled with blanks, the score in 4 bytes least
// significant first.
export function record(naam, score) {
  const bytes = Buffer.alloc(19);
  bytes.write(naam.padEnd(15), 0, 'latin1');
  bytes.writeInt32LE(score, 15);
  return bytes;
}

const BRON = join(HIER, '../..');
export const VERSIE = /project\(landwijzer VERSION (\S+)/.exec(
  readFileSync(join(BRON, 'CMakeLists.txt'), 'utf8'),
)[1];

// A copy of the built site in a folder of its own: { map, weg() }.
export function kopieVanDeSite() {
  const map = mkdtempSync(join(tmpdir(), 'landwijzer-site-'));
  cpSync(SITE, map, { recursive: true });
  return { map, weg: () => rmSync(map, { recursive: true, force: true }) };
}

// Makes the site in `map` the next build, as a deploy brings one: the page's script, the glue and
// the WebAssembly each changed (a statement that marks the build in the two scripts, a custom
// section in the wasm, which the engine skips), then stamped by the build's own step, so the
// page shows a new build mark. The files get the time of now, as a copy onto a host gives them.
// `bron` is the source tree whose web/ has the build's step (this one unless told).
export function volgendeBouw(map, merk, bron = BRON) {
  appendFileSync(join(map, 'pagina.js'), `\nglobalThis.proefPagina = ${JSON.stringify(merk)};\n`);
  appendFileSync(join(map, 'landwijzer.js'), `\nglobalThis.proefLijm = ${JSON.stringify(merk)};\n`);
  const naam = Buffer.from('bouw');
  const inhoud = Buffer.from(merk);
  appendFileSync(
    join(map, 'landwijzer.wasm'),
    Buffer.concat([Buffer.from([0, 1 + naam.length + inhoud.length, naam.length]), naam, inhoud]),
  );
  stempelen(map, { bron });
}

// Runs the build's step that names the build over the site in `map`: its index.html made from
// the page's template `pagina` and its stijl.css from the style `stijl` (the source tree's unless
// told), its sw.js from the worker's.
export function stempelen(
  map,
  {
    bron = BRON,
    pagina = join(bron, 'web/templates/index.html'),
    stijl = join(bron, 'web/stijl.css'),
  } = {},
) {
  execFileSync('cmake', [
    `-DMAP=${map}`,
    `-DBRON=${join(bron, 'web/templates/sw.js')}`,
    `-DPAGINA=${pagina}`,
    `-DSTIJL=${stijl}`,
    `-DVERSIE=${VERSIE}`,
    '-P',
    join(bron, 'web/stempel.cmake'),
  ]);
}

// The files of the site in `map` that the service worker keeps, itself among them: those at its
// top, not in a folder (the manifest's screenshots).
export const bestandenVan = (map) =>
  readdirSync(map, { withFileTypes: true })
    .filter((bestand) => bestand.isFile())
    .map((bestand) => bestand.name);

// The SHA-256 of every file the service worker keeps (all but itself), by name.
export function hashesVan(map) {
  return Object.fromEntries(
    bestandenVan(map)
      .filter((naam) => naam !== 'sw.js')
      .sort()
      .map((naam) => [
        naam,
        createHash('sha256')
          .update(readFileSync(join(map, naam)))
          .digest('hex'),
      ]),
  );
}

// What the page's service worker keeps: per cache, the SHA-256 of each file by name.
export const kassen = (pagina) =>
  pagina.evaluate(async () => {
    const hex = (buffer) =>
      Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
    const uit = {};
    for (const naam of await caches.keys()) {
      const kas = await caches.open(naam);
      const bestanden = {};
      for (const vraag of await kas.keys()) {
        const inhoud = await (await kas.match(vraag)).arrayBuffer();
        bestanden[new URL(vraag.url).pathname.slice(1)] = hex(
          await crypto.subtle.digest('SHA-256', inhoud),
        );
      }
      uit[naam] = Object.fromEntries(Object.entries(bestanden).sort());
    }
    return uit;
  });
