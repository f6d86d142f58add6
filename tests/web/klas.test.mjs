// A class's table on the page: two pupils' pages of one class both enter rows and a third page
// shows both; a row entered while the class's server is down arrives once it is back; a game sent
// twice, a changed one and one typed into the browser's storage are refused, and the page says so.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { createInterface } from 'node:readline';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { SITE, browser, opRij, speelEenSpel, test, wachtOp, wachtTot } from './hulp.mjs';

const HIER = dirname(fileURLToPath(import.meta.url));
const KLAS = process.env.LANDWIJZER_KLAS ?? join(HIER, '../../build/landwijzer-klas');

let map;
let klas; // { code, leraar }
before(() => {
  if (!existsSync(KLAS)) throw new Error(`${KLAS} is missing: build landwijzer-klas first`);
  map = mkdtempSync(join(tmpdir(), 'landwijzer-klassen-'));
  const [leerling, leraar] = execFileSync(KLAS, ['nieuw', '--map', map, 'Groep 7b'], {
    encoding: 'utf8',
  }).split('\n');
  klas = { code: leerling.slice('/?klas='.length), leraar };
});
after(() => rmSync(map, { recursive: true, force: true }));

// The class's server on `poort` (0: any free one); gives { adres, poort, stop() }.
async function klasServer(poort = 0) {
  const proces = spawn(KLAS, ['serveer', '--map', map, '--site', SITE, '--poort', `${poort}`], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  // The server says where it listens on its first line.
  const regels = createInterface({ input: proces.stdout });
  const { value: regel } = await regels[Symbol.asyncIterator]().next();
  const adres = regel.trim();
  return {
    adres,
    poort: Number(new URL(adres).port),
    stop: () =>
      new Promise((klaar) => {
        if (proces.exitCode !== null || proces.signalCode !== null) return klaar();
        proces.once('exit', klaar);
        proces.kill('SIGKILL');
      }),
  };
}

const melding = (pagina) => pagina.$eval('#melding', (m) => m.textContent);

// The name typed on the table screen, and the table left: the game has ended.
async function naamTypen(pagina, naam) {
  await wachtTot(pagina, (s) => opRij(s, 25, 'Voer uw naam in'), 10000, 'the name entry');
  await pagina.keyboard.type(naam);
  await pagina.keyboard.press('Enter');
  await wachtTot(pagina, (s) => opRij(s, 25, 'Druk op de spatiebalk'), 10000, 'the wait');
  await pagina.keyboard.press(' ');
}

// One pupil's game on its own browser: `goed` right answers, then the name.
async function spelen(pagina, goed, naam) {
  await speelEenSpel(pagina, goed);
  await naamTypen(pagina, naam);
}

const tabel = async (server) =>
  (await (await fetch(`${server.adres}klas/${klas.code}`)).json()).tabel;
const rij = (hex, n) => {
  const bytes = Buffer.from(hex, 'hex').subarray((n - 1) * 19, n * 19);
  return `${bytes.subarray(0, 15).toString('latin1').trimEnd()} ${bytes.readInt32LE(15)}`;
};

test('two pupils of a class enter rows, a third page shows both; a row made offline arrives later', async () => {
  let server = await klasServer();
  const browsers = [await browser(), await browser(), await browser()];
  try {
    const paginas = await Promise.all(browsers.map((b) => b.newPage()));
    const adres = `${server.adres}?stil&klas=${klas.code}`;
    for (const pagina of paginas.slice(0, 2)) await pagina.goto(adres);
    await wachtOp(
      () => paginas[0].$eval('#naam', (n) => n.textContent),
      'LANDWIJZER · Groep 7b',
      'the bar',
    );
    await Promise.all([spelen(paginas[0], 2, 'Anna'), spelen(paginas[1], 3, 'Bram')]);
    for (const pagina of paginas.slice(0, 2)) {
      await wachtOp(() => melding(pagina), 'De score is bij de klas.', 'the answer');
    }
    assert.deepEqual(
      [rij(await tabel(server), 1), rij(await tabel(server), 2)],
      ['Bram 30', 'Anna 20'],
    );

    // The third page plays a game of none right and sees both on its table screen.
    await paginas[2].goto(adres);
    await speelEenSpel(paginas[2], 0);
    const scherm = await wachtTot(
      paginas[2],
      (s) => opRij(s, 25, 'Druk op de spatiebalk'),
      10000,
      'the table',
    );
    assert.ok(opRij(scherm, 12, ' 1.  Bram') && opRij(scherm, 13, ' 2.  Anna'), scherm.join('\n'));

    // The server goes down during Anna's next game; her row waits and goes once it is back.
    const poort = server.poort;
    await paginas[0].goto(adres);
    await wachtOp(
      () => paginas[0].$eval('#naam', (n) => n.textContent),
      'LANDWIJZER · Groep 7b',
      'the bar',
    );
    await speelEenSpel(paginas[0], 4);
    await server.stop();
    await naamTypen(paginas[0], 'Anna');
    await wachtOp(
      async () =>
        (await melding(paginas[0])).startsWith('Geen verbinding met de klas: een score wacht'),
      true,
      'the waiting row',
    );
    server = await klasServer(poort);
    await wachtOp(() => melding(paginas[0]), 'De score is bij de klas.', 'the row sent', 20000);
    assert.equal(rij(await tabel(server), 1), 'Anna 40');
  } finally {
    await Promise.all(browsers.map((b) => b.close()));
    await server.stop();
  }
});

test('a game sent twice, changed, or typed into the storage is refused, and the page says so', async () => {
  const server = await klasServer();
  const b = await browser();
  try {
    const pagina = await b.newPage();
    // What the page sends, seen on its way (the page's own fetch, in every engine).
    await pagina.evaluateOnNewDocument(() => {
      const eigen = window.fetch.bind(window);
      window.verstuurd = [];
      window.fetch = (pad, opties) => {
        if (String(pad).endsWith('/spel')) window.verstuurd.push(opties.body);
        return eigen(pad, opties);
      };
    });
    const adres = `${server.adres}?stil&klas=${klas.code}`;
    await pagina.goto(adres);
    await spelen(pagina, 1, 'Cas');
    await wachtOp(() => melding(pagina), 'De score is bij de klas.', 'the answer');
    const verstuurd = await pagina.evaluate(() => window.verstuurd);
    const voor = await tabel(server);
    const stuur = (body) =>
      fetch(`${server.adres}klas/${klas.code}/spel`, { method: 'POST', body }).then(async (a) => [
        a.status,
        (await a.json()).fout,
      ]);
    assert.deepEqual(await stuur(verstuurd[0]), [409, 'the token was used or never given']);

    // A changed game with a fresh token: its first answer, the right one, made another province
    // (after the player count's key, '1'). A changed name may still be a game that plays.
    const token = (
      await (
        await fetch(`${server.adres}klas/${klas.code}/begin`, { method: 'POST', body: '' })
      ).json()
    ).token;
    const opname = verstuurd[0].slice(verstuurd[0].indexOf('\n') + 1);
    const na = opname.indexOf(':31\n');
    const veranderd =
      opname.slice(0, na) +
      opname
        .slice(na)
        .replace(
          /\nw(\d*):6([1-9a-c])\n/,
          (_, stap, l) => `\nw${stap}:6${((parseInt(l, 16) % 12) + 1).toString(16)}\n`,
        );
    assert.notEqual(veranderd, opname);
    const [status] = await stuur(`${token}\n${veranderd}`);
    assert.equal(status, 422);

    // A row typed into the browser's storage: a made-up game waiting to be sent.
    await pagina.evaluate((code) => {
      localStorage.setItem(
        `landwijzer/klas/${code}/wachtrij`,
        JSON.stringify([{ token: 'a'.repeat(26), opname: 'LWI1 k 00\nw:41\n' }]),
      );
    }, klas.code);
    await pagina.reload();
    await wachtOp(
      () => melding(pagina),
      'De klas nam deze score niet aan: the token was used or never given.',
      'the refusal',
    );
    assert.equal(await tabel(server), voor);
  } finally {
    await b.close();
    await server.stop();
  }
});
