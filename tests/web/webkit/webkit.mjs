// What the WebKit tests share: Debian's WebKitGTK, the engine of Safari, as its MiniBrowser driven
// by its WebKitWebDriver over classic WebDriver (selenium-webdriver), on an X display of its own
// (Xvfb). A session looks to the helpers of ../hulp.mjs as a puppeteer page does: `pagina(sessie)`
// gives `evaluate`, `keyboard` and `tap` made of WebDriver commands and actions.
import { spawn } from 'node:child_process';
import { existsSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { join } from 'node:path';
import { Builder, By, Key } from 'selenium-webdriver';
import { Pointer } from 'selenium-webdriver/lib/input.js';
import { kopieVanDeSite, stempelen } from '../hulp.mjs';

// WebKit runs when no engine is chosen, or this one.
export const OVERSLAAN =
  (process.env.LANDWIJZER_BROWSER || 'webkit') !== 'webkit' &&
  `LANDWIJZER_BROWSER=${process.env.LANDWIJZER_BROWSER}`;

const DRIVER = process.env.LANDWIJZER_WEBKITDRIVER ?? '/usr/bin/WebKitWebDriver';

// MiniBrowser lies in the library folder of the machine's architecture.
function miniBrowser() {
  if (process.env.LANDWIJZER_MINIBROWSER) return process.env.LANDWIJZER_MINIBROWSER;
  for (const map of readdirSync('/usr/lib').filter((naam) => naam.endsWith('-linux-gnu'))) {
    const pad = join('/usr/lib', map, 'webkit2gtk-4.1/MiniBrowser');
    if (existsSync(pad)) return pad;
  }
  return null;
}

// Waits until `proces` has ended, or kills it harder after `maximaal` ms.
async function beeindig(proces, maximaal = 2000) {
  if (proces.exitCode !== null || proces.signalCode !== null) return;
  const weg = new Promise((klaar) => proces.once('exit', klaar));
  proces.kill();
  const tijd = setTimeout(() => proces.kill('SIGKILL'), maximaal);
  await weg;
  clearTimeout(tijd);
}

const vrijePoort = () =>
  new Promise((klaar, fout) => {
    const server = createServer();
    server.once('error', fout);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => klaar(port));
    });
  });

// An Xvfb on a display it picks itself (it writes the number on fd 3 once it takes clients).
async function xvfb() {
  const proces = spawn(
    'Xvfb',
    ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
    {
      stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
    },
  );
  let uitvoer = '';
  proces.stderr.on('data', (stuk) => (uitvoer += stuk));
  const nummer = await new Promise((klaar, fout) => {
    proces.once('error', fout);
    proces.once('exit', () => fout(new Error(`WebKit: Xvfb did not start:\n${uitvoer}`)));
    proces.stdio[3].once('data', (stuk) => klaar(String(stuk).trim()));
  });
  return { proces, scherm: `:${nummer}` };
}

// WebKitWebDriver on a free port, once it answers; a port taken meanwhile by another test gives
// a driver that ends at once, and the next port is tried.
async function webDriver(scherm) {
  for (let keer = 0; keer < 5; ++keer) {
    const poort = await vrijePoort();
    const proces = spawn(DRIVER, [`--port=${poort}`], {
      env: { ...process.env, DISPLAY: scherm },
      stdio: ['ignore', 'ignore', 'pipe'],
    });
    let uitvoer = '';
    proces.stderr.on('data', (stuk) => (uitvoer += stuk));
    const adres = `http://127.0.0.1:${poort}`;
    const einde = Date.now() + 10000;
    while (proces.exitCode === null && Date.now() < einde) {
      try {
        if ((await fetch(`${adres}/status`)).ok) return { proces, adres };
      } catch {
        // not listening yet
      }
      await new Promise((klaar) => setTimeout(klaar, 20));
    }
    await beeindig(proces);
    if (keer === 4) throw new Error(`WebKit: WebKitWebDriver did not answer:\n${uitvoer}`);
  }
}

// Starts Xvfb, WebKitWebDriver and a MiniBrowser session; fails loudly when WebKitGTK is missing.
// Gives { sessie, stop() }.
export async function webkit() {
  const browser = miniBrowser();
  if (!existsSync(DRIVER) || !browser) {
    throw new Error(
      "WebKit: WebKitWebDriver or MiniBrowser is missing: install Debian's webkit2gtk-driver and " +
        'xvfb (tools/install-deps.sh test)',
    );
  }
  const processen = [];
  const stop = async () => {
    for (const proces of processen.reverse()) await beeindig(proces);
  };
  const weg = () => processen.forEach((proces) => proces.kill('SIGKILL'));
  process.once('exit', weg);
  try {
    const scherm = await xvfb();
    processen.push(scherm.proces);
    const driver = await webDriver(scherm.scherm);
    processen.push(driver.proces);
    const sessie = await new Builder()
      .usingServer(driver.adres)
      .withCapabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: browser, args: ['--automation'] },
      })
      .build();
    await sessie.manage().setTimeouts({ script: 10000 });
    await sessie.manage().window().setRect({ x: 0, y: 0, width: 1280, height: 800 });
    return {
      sessie,
      stop: async () => {
        await sessie.quit().catch(() => {});
        await stop();
        process.off('exit', weg);
      },
    };
  } catch (fout) {
    await stop();
    process.off('exit', weg);
    throw fout;
  }
}

// The names puppeteer gives keys, as WebDriver's; one character is its own key.
const TOETSEN = {
  Space: ' ',
  Enter: Key.ENTER,
  Escape: Key.ESCAPE,
  Backspace: Key.BACK_SPACE,
  Home: Key.HOME,
  ArrowLeft: Key.ARROW_LEFT,
  ArrowRight: Key.ARROW_RIGHT,
};

// The session as a page to the helpers of hulp.mjs. `evaluate` runs the function in the page; a
// promise it gives is awaited by polling, so that other commands go on meanwhile (a WebDriver
// session runs one command at a time). Keys are real key presses, a tap one touch of a finger
// (which WebKitGTK, with no touch events on a desktop, hands the page as a pointer of type mouse).
export function pagina(sessie) {
  const evaluate = async (functie, ...argumenten) => {
    const begin = await sessie.executeScript(
      `const uit = (${functie}).apply(null, arguments);
       if (!(uit instanceof Promise)) return { klaar: true, waarde: uit ?? null };
       const beloften = (window.proefBeloften ??= []);
       const belofte = { klaar: false };
       beloften.push(belofte);
       uit.then(
         (waarde) => Object.assign(belofte, { klaar: true, waarde: waarde ?? null }),
         (fout) => Object.assign(belofte, { klaar: true, fout: String(fout) }),
       );
       return { nummer: beloften.length - 1 };`,
      ...argumenten,
    );
    let stand = begin;
    while (!stand.klaar) {
      await new Promise((klaar) => setTimeout(klaar, 20));
      stand = await sessie.executeScript(
        'return window.proefBeloften?.[arguments[0]] ?? { klaar: true, fout: "the page was left" };',
        begin.nummer,
      );
    }
    if (stand.fout !== undefined) throw new Error(`WebKit: in the page: ${stand.fout}`);
    return stand.waarde;
  };
  const druk = (toets) => {
    const sleutel = TOETSEN[toets] ?? toets;
    return sessie.actions().keyDown(sleutel).keyUp(sleutel).perform();
  };
  const tap = async (kiezer) => {
    const knop = await sessie.findElement(By.css(kiezer));
    const vinger = new Pointer('vinger', Pointer.Type.TOUCH);
    await sessie
      .actions()
      .insert(vinger, vinger.move({ origin: knop }), vinger.press(), vinger.release())
      .perform();
  };
  return {
    evaluate,
    tap,
    keyboard: {
      press: druk,
      type: async (tekst) => {
        for (const teken of tekst) await druk(teken);
      },
    },
  };
}

// A copy of the site whose index.html has, before the page's first script, one that keeps every
// script error, failed load, unhandled rejection, console error or warning and violation of a
// Content-Security-Policy in `window.proefFouten`: classic WebDriver runs nothing before the page's
// own scripts and reads no console. The script is a file of the copy (proeffouten.js), so that a
// strict policy lets it run; the build's own step writes the page with its hashes, so the service
// worker keeps it as a build. Gives { map, weg() }.
export function siteMetFoutenvanger() {
  const kopie = kopieVanDeSite();
  const vanger = `window.proefFouten = [];
addEventListener(
  'error',
  (e) =>
    proefFouten.push(
      e.error !== undefined
        ? \`\${e.message} (\${e.filename}:\${e.lineno})\`
        : \`no \${e.target.src ?? e.target.href}\`,
    ),
  true,
);
addEventListener('unhandledrejection', (e) => proefFouten.push(\`unhandled: \${e.reason}\`));
document.addEventListener('securitypolicyviolation', (e) =>
  proefFouten.push(\`blocked: \${e.effectiveDirective} \${e.blockedURI}\`),
);
for (const soort of ['error', 'warn']) {
  const eigen = console[soort];
  console[soort] = (...delen) => {
    proefFouten.push(\`console.\${soort}: \${delen.join(' ')}\`);
    eigen.apply(console, delen);
  };
}
`;
  const sjabloon = readFileSync(
    new URL('../../../web/templates/index.html', import.meta.url),
    'utf8',
  );
  if (!sjabloon.includes('<head>\n')) throw new Error('the page has no <head> line');
  writeFileSync(join(kopie.map, 'proeffouten.js'), vanger);
  // Written outside the site (the build's step hashes every file in it), then the site stamped.
  const tijdelijk = `${kopie.map}.html`;
  writeFileSync(
    tijdelijk,
    sjabloon.replace('<head>\n', '<head>\n<script src="proeffouten.js"></script>\n'),
  );
  stempelen(kopie.map, { pagina: tijdelijk });
  return {
    map: kopie.map,
    weg: () => {
      kopie.weg();
      rmSync(tijdelijk, { force: true });
    },
  };
}

// The errors the page has kept since its load.
export const fouten = (sessie) =>
  sessie.executeScript('return window.proefFouten ?? ["no catcher"];');
