// A whole game with Orca, on the desktop that draai.sh starts (its display, its Orca, its log of
// what speech-dispatcher was sent, one text a line after the moment it came): the browser opens
// the page as a pupil's does, and xdotool types as a keyboard: Space, N and Esc (back to the
// title), Space, J, Space and 1, the answers (the first right, the rest wrong), a name of the
// letters A to L with two Backspaces and an é, Enter, Space. Every key must reach the game with
// no command of Orca's; at each question the place is the first thing said after the key; no
// region's name is said; the end of the game is said whole, and the table after the name.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, watch } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import puppeteer from 'puppeteer-core';
import {
  BROWSER,
  CHROMIUM,
  FIREFOX,
  PROMPT,
  beeld,
  gevraagdePlaats,
  isTitel,
  juisteLetter,
  opRij,
  rijen,
  serveer,
  wachtOpVraag,
  wachtTot,
} from '../hulp.mjs';

const SPRAAK = process.env.SPRAAK;
if (!SPRAAK || !process.env.DISPLAY) throw new Error('run through tests/web/orca/draai.sh');

// What speech-dispatcher was sent so far: { t (s), tekst } a line.
const gezegd = () =>
  readFileSync(SPRAAK, 'utf8')
    .split('\n')
    .filter(Boolean)
    .map((regel) => {
      const [t, ...tekst] = regel.split(' ');
      return { t: Number(t), tekst: tekst.join(' ').trim() };
    });
const transcript = (regels) => regels.map(({ tekst }) => `  "${tekst}"`).join('\n');

// Waits until what was said from line `vanaf` on satisfies `past`; gives those lines. The log is
// watched, not polled.
function wachtOpSpraak(past, vanaf, wat, maximaal = 20000) {
  return new Promise((klaar, fout) => {
    const kijker = watch(SPRAAK);
    const stop = (doe) => {
      clearTimeout(klok);
      kijker.close();
      doe();
    };
    const kijk = () => {
      const regels = gezegd().slice(vanaf);
      if (past(regels)) stop(() => klaar(regels));
    };
    const klok = setTimeout(
      () =>
        stop(() =>
          fout(new Error(`Orca never said ${wat}; it said:\n${transcript(gezegd().slice(vanaf))}`)),
        ),
      maximaal,
    );
    kijker.on('change', kijk);
    kijk();
  });
}

// The browser, opening the page itself as it starts (so the page, not the address bar, has the
// keyboard), with a profile of its own.
async function openen(adres, profiel) {
  if (BROWSER === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox',
      executablePath: FIREFOX,
      headless: false,
      userDataDir: profiel,
      args: [adres],
      defaultViewport: null,
    });
  }
  const argumenten = [adres, '--no-first-run', '--accept-lang=nl', `--user-data-dir=${profiel}`];
  if (process.getuid?.() === 0) argumenten.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: false,
    pipe: true,
    args: argumenten,
    defaultViewport: null,
  });
}

// A key as xdotool names it, typed as a keyboard would.
const typ = (toets) => execFileSync('xdotool', ['key', toets]);

test(`a whole game with Orca in ${BROWSER}`, async (t) => {
  await wachtOpSpraak(
    (r) => r.some(({ tekst }) => tekst === 'Screen reader on.'),
    0,
    'that it is on',
    30000,
  );
  const begin = gezegd().length; // what Orca said in the browser before, if any
  const server = await serveer();
  const profiel = mkdtempSync(join(tmpdir(), `landwijzer-orca-${BROWSER}-`));
  const adres = `${server.adres}?stil`;
  const browser = await openen(adres, profiel);
  t.after(async () => {
    await browser.close();
    await server.sluit();
    rmSync(profiel, { recursive: true, force: true });
  });
  const pagina = (await browser.pages()).find((p) => p.url() === adres);
  assert.ok(pagina, 'the page the browser opened');
  // Orca in the game's field, typing into it by itself.
  await wachtOpSpraak((r) => r.some(({ tekst }) => tekst === 'Focus mode'), begin, '"Focus mode"');
  await wachtTot(pagina, isTitel, 20000, 'the title');

  // Types `toets` until `gevolg(rijen)` holds (a screen that empties the keyboard buffer may have
  // thrown a key away); fails when it never does: the key did not reach the game.
  async function druk(toets, gevolg, wat) {
    const einde = Date.now() + 10000;
    while (Date.now() < einde) {
      const vanaf = gezegd().length;
      typ(toets);
      try {
        await wachtTot(pagina, gevolg, 2000, wat);
        return vanaf;
      } catch {
        // pressed too early, or taken: again, until the deadline
      }
    }
    const scherm = (await rijen(pagina)).join('\n');
    throw new Error(
      `${toets} never reached the game (${wat}):\n${scherm}\nOrca said:\n${transcript(gezegd().slice(-12))}`,
    );
  }
  const staat = (rij, tekst) => (s) => opRij(s, rij, tekst);

  await druk('space', staat(16, 'Wilt U instrukties? (J/N)'), 'the instructions question');
  await druk('n', staat(24, 'Kies het aantal spelers'), 'the player count');
  await druk('Escape', isTitel, 'the title again');
  await druk('space', staat(16, 'Wilt U instrukties? (J/N)'), 'the instructions question');
  const regels = await druk('j', (s) => !opRij(s, 16, 'Wilt U instrukties?'), 'the instructions');
  // A sentence that the screen breaks over two rows is heard as one.
  const zin = 'De bedoeling is om steeds te raden in welke provincie de aangegeven plaats ligt.';
  await wachtOpSpraak((r) => r.some(({ tekst }) => tekst.includes(zin)), regels, `"${zin}"`);
  await druk('space', staat(24, 'Kies het aantal spelers'), 'the player count');
  await druk('1', staat(14, 'SPELER'), 'the announcement');

  // The questions, until the table asks a name: at each the place is the first thing said of it
  // (after the announcement's Space, or after GOED when the turn goes on); the first answered
  // right, the rest wrong.
  const vraagOpen = (s) =>
    /Kies de provincie:\s+║/u.test(s[13]) &&
    !/\S/u.test(s[17].slice(0, 38)) &&
    !!gevraagdePlaats(s);
  const vanafVraag = [await druk('space', vraagOpen, 'the first question')];
  for (;;) {
    const vanaf = vanafVraag.at(-1);
    // The place as the question waits for its answer, the cursor shown.
    const plaats = gevraagdePlaats(await wachtOpVraag(pagina));
    const na = await wachtOpSpraak(
      (r) => r.some(({ tekst }) => tekst.includes(plaats)),
      vanaf,
      `the place "${plaats}"`,
    );
    // Of what was said since the key, what the question's screen said (after the GOED before it,
    // and the end of what the question before still had to say).
    const vanDeVraag = na.slice(na.findLastIndex(({ tekst }) => tekst === 'GOED') + 1);
    const eerste = vanDeVraag.find(({ tekst }) => tekst.includes(plaats) || tekst.includes(PROMPT));
    assert.ok(
      eerste.tekst.startsWith(plaats),
      `the place first at question ${vanafVraag.length}:\n${transcript(na)}`,
    );
    const juist = juisteLetter(plaats);
    const antwoord = vanafVraag.length === 1 ? juist : juist === 'A' ? 'B' : 'A';
    // The letter shows beside the prompt at once (GOED or FOUT comes seconds later, and a key
    // pressed again would cut what Orca has still to say).
    const beantwoord = await druk(
      antwoord.toLowerCase(),
      (s) => new RegExp(`Kies de provincie:\\s+${antwoord}`, 'u').test(s[13]),
      `the answer ${antwoord}`,
    );
    if (antwoord !== juist) {
      // After a miss the right province, which the screen shows by colour alone, before FOUT.
      const fout = await wachtOpSpraak(
        (r) => r.some(({ tekst }) => tekst === 'FOUT'),
        beantwoord,
        'FOUT',
      );
      assert.match(
        fout.map(({ tekst }) => tekst).join(' '),
        new RegExp(`Het goede antwoord: ${juist}\\. .*FOUT`, 'u'),
        transcript(fout),
      );
    }
    const verder = await wachtTot(
      pagina,
      (s) =>
        opRij(s, 25, 'Voer uw naam in') || opRij(s, 24, 'Druk op de spatiebalk') || vraagOpen(s),
      30000,
      'the next question, turn or the table',
    );
    if (opRij(verder, 25, 'Voer uw naam in')) break;
    assert.ok(vanafVraag.length < 12, 'the game never ended');
    vanafVraag.push(
      vraagOpen(verder) ? beantwoord : await druk('space', vraagOpen, 'the next question'),
    );
  }
  const [eerste, tweede, derde] = vanafVraag;
  const vraagTekst = transcript([
    ...gezegd().slice(eerste, tweede),
    ...gezegd().slice(tweede, derde),
  ]);
  for (const regel of ['The first two questions:', ...vraagTekst.split('\n')]) t.diagnostic(regel);

  // The end: the game over, the rows that matter, the question.
  const afgelopen = await wachtOpSpraak(
    (r) => r.some(({ tekst }) => tekst.includes('Voer uw naam in')),
    begin,
    '"Voer uw naam in"',
  );
  const einde = afgelopen.slice(
    afgelopen.findLastIndex(({ tekst }) => tekst.includes('AFGELOPEN')),
  );
  assert.match(einde[0]?.tekst ?? '', /UW SPEL IS AFGELOPEN/u, transcript(afgelopen.slice(-6)));
  assert.match(
    einde.map(({ tekst }) => tekst).join(' '),
    /HOOGSTE SCORES\. 1\. 10\. Voer uw naam in/u,
    transcript(einde),
  );

  // The name: the letters A to L, two taken back, an é; each must reach the game.
  const naamRij = (naam) => (s) => opRij(s, 12, ` 1.  ${naam} `);
  let naam = '';
  for (const letter of 'abcdefghijkl') {
    naam += letter;
    await druk(letter, naamRij(naam), `the name "${naam}"`);
  }
  for (let keer = 0; keer < 2; ++keer) {
    naam = naam.slice(0, -1);
    await druk('BackSpace', naamRij(naam), `the name "${naam}"`);
  }
  naam += 'é';
  await druk('eacute', naamRij(naam), `the name "${naam}"`);
  const tabelVanaf = await druk('Return', staat(25, 'Druk op de spatiebalk'), 'the closing wait');
  const tabel = await wachtOpSpraak(
    (r) => r.some(({ tekst }) => tekst.includes('Druk op de spatiebalk')),
    tabelVanaf,
    'the table',
  );
  assert.match(
    tabel.map(({ tekst }) => tekst).join(' '),
    new RegExp(
      `HOOGSTE SCORES\\. 1\\. ${naam} 10\\. 2\\. 0\\. .*10\\. 0\\. Druk op de spatiebalk`,
      'u',
    ),
    transcript(tabel),
  );
  for (const regel of [
    'The end:',
    ...transcript([...einde, ...gezegd().slice(tabelVanaf)]).split('\n'),
  ])
    t.diagnostic(regel);
  await druk('space', isTitel, 'the title after the game');

  // No region's name, nowhere.
  const alles = gezegd().slice(begin);
  assert.ok(
    !alles.some(({ tekst }) => /Wat er verandert|Wat het scherm zegt/u.test(tekst)),
    transcript(alles),
  );
  assert.ok((await beeld(pagina)).rijen.length, 'the page still there');
});
