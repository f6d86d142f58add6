// The page for a screen reader: what the screen says is in the accessibility tree as it changes
// (the place asked, the feedback, the row just entered in the table), a line whose words stay
// (the title's scrolling maker among them) is never written again, and axe-core finds nothing
// to fault on the title, a question, the table and the end notice, nor on a phone with its bar
// folded or opened and a name typed by touch.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import {
  ALLEEN_CHROMIUM,
  drukTot,
  gevraagdePlaats,
  isTitel,
  juisteLetter,
  metBrowser,
  naarDeVraag,
  opRij,
  speelEenSpel,
  test,
  wachtTot,
} from './hulp.mjs';

// A browser without a touch screen, and one on a phone's.
const proef = metBrowser();
const telefoon = metBrowser({ aanraak: true });
const AXE = readFileSync(new URL('./node_modules/axe-core/axe.min.js', import.meta.url), 'utf8');

// The texts of the accessibility tree, as a screen reader gets them over the DevTools protocol.
async function teksten(pagina) {
  const cdp = await pagina.createCDPSession();
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  return nodes
    .filter((knoop) => knoop.role?.value === 'StaticText' && !knoop.ignored)
    .map((knoop) => knoop.name?.value ?? '');
}

// Waits until a text of the accessibility tree satisfies `past`; gives all the texts.
async function wachtOpTekst(pagina, past, wat) {
  const einde = Date.now() + 10000;
  let laatste = [];
  while (Date.now() < einde) {
    laatste = await teksten(pagina);
    if (laatste.some(past)) return laatste;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`no ${wat} in the accessibility tree:\n${laatste.join('\n')}`);
}

test(
  'chromium only (the DevTools accessibility tree): it holds the place asked, the feedback and the row just entered',
  ALLEEN_CHROMIUM,
  async () => {
    const pagina = await proef.browser.newPage();
    await pagina.goto(`${proef.server.adres}?stil`);
    const vraag = await naarDeVraag(pagina);
    const plaats = gevraagdePlaats(vraag);
    const bijVraag = await wachtOpTekst(pagina, (t) => t === plaats, plaats);
    assert.ok(bijVraag.includes('Kies de provincie:'), bijVraag.join('\n'));
    assert.ok(bijVraag.includes('Speler 1 Fouten: 0'), bijVraag.join('\n'));
    // The place's box is read before the provinces beside it, each province a line of its own.
    assert.ok(bijVraag.indexOf(plaats) < bijVraag.indexOf('A. Groningen'), bijVraag.join('\n'));
    assert.ok(bijVraag.includes('L. Flevoland'), bijVraag.join('\n'));

    await pagina.keyboard.press(juisteLetter(plaats).toLowerCase());
    await wachtTot(pagina, (s) => opRij(s, 18, 'G O E D'), 10000, 'G O E D');
    const goed = await wachtOpTekst(pagina, (t) => t === 'GOED', 'GOED');
    assert.ok(goed.includes('SCORE 1 : 10 NIVEAU : 1'), goed.join('\n'));

    // The rest wrong, to the table: the name as it is typed, then its row.
    await speelEenSpel(pagina, 0);
    await wachtTot(pagina, (s) => opRij(s, 25, 'Voer uw naam in'), 5000, 'the name entry');
    await pagina.keyboard.type('Ann');
    await wachtOpTekst(pagina, (t) => t === '1. Ann 10', 'the name being typed');
    await pagina.keyboard.type('eke');
    await pagina.keyboard.press('Enter');
    await wachtTot(pagina, (s) => opRij(s, 25, 'Druk op de spatiebalk'), 5000, 'the closing wait');
    await wachtOpTekst(pagina, (t) => t === '1. Anneke 10', 'the row entered');
    await pagina.close();
  },
);

// What axe-core faults on the page as it stands.
async function fouten(pagina) {
  if (!(await pagina.evaluate(() => 'axe' in window))) await pagina.evaluate(AXE);
  const { violations } = await pagina.evaluate(() => window.axe.run(document));
  return violations.map(
    (fout) => `${fout.id}: ${fout.nodes.map((knoop) => knoop.target).join(', ')}`,
  );
}

test('axe-core finds no fault on the title, a question, the table and the end notice', async () => {
  const pagina = await proef.browser.newPage();
  await pagina.goto(`${proef.server.adres}?stil`);
  await wachtTot(pagina, isTitel, 20000, 'the title');
  assert.deepEqual(await fouten(pagina), [], 'the title');
  await naarDeVraag(pagina);
  assert.deepEqual(await fouten(pagina), [], 'a question');
  await speelEenSpel(pagina, 1);
  await wachtTot(pagina, (s) => opRij(s, 25, 'Voer uw naam in'), 5000, 'the name entry');
  await pagina.keyboard.type('Bram');
  await pagina.keyboard.press('Enter');
  await wachtTot(pagina, (s) => opRij(s, 25, 'Druk op de spatiebalk'), 5000, 'the closing wait');
  assert.deepEqual(await fouten(pagina), [], 'the table');
  await drukTot(pagina, ' ', 'ZOR Software');
  await pagina.keyboard.press('Escape');
  await pagina.waitForFunction(() => !document.getElementById('einde').hidden, { timeout: 5000 });
  assert.deepEqual(await fouten(pagina), [], 'the end notice');
  await pagina.close();
});

test('on the title the words region rewrites nothing: the maker scrolls, its words stay', async () => {
  const pagina = await proef.browser.newPage();
  await pagina.goto(`${proef.server.adres}?stil`);
  await wachtTot(pagina, isTitel, 20000, 'the title');
  await pagina.waitForFunction(
    () => document.getElementById('tekst').textContent.includes('ZOR Software'),
    { timeout: 5000 },
  );
  // Every change to the region while row 21 scrolls a whole turn, back to where it was, its
  // words cut at the row's edge on the way: a line written again, even with the words it had,
  // may be read out again.
  const { stappen, veranderingen } = await pagina.evaluate(
    () =>
      new Promise((klaar, fout) => {
        const regio = document.getElementById('tekst');
        const veranderingen = [];
        const noteer = (lijst) => {
          for (const m of lijst) veranderingen.push(`${m.type}: ${m.target.textContent}`);
        };
        const waarnemer = new MutationObserver(noteer);
        waarnemer.observe(regio, { childList: true, characterData: true, subtree: true });
        const rij21 = () => window.landwijzer.rijen()[20];
        const begin = rij21();
        let vorige = begin;
        let stappen = 0;
        const einde = performance.now() + 20000;
        const kijk = () => {
          if (rij21() !== vorige) {
            vorige = rij21();
            stappen += 1;
          }
          if (stappen > 0 && vorige === begin) {
            noteer(waarnemer.takeRecords());
            waarnemer.disconnect();
            klaar({ stappen, veranderingen });
          } else if (performance.now() > einde) fout(new Error(`row 21 scrolled ${stappen} steps`));
          else requestAnimationFrame(kijk);
        };
        requestAnimationFrame(kijk);
      }),
  );
  assert.ok(stappen > 1, `row 21 turned in ${stappen} steps`);
  assert.deepEqual(veranderingen, [], `${veranderingen.length} changes in ${stappen} steps`);
  await pagina.close();
});

test('axe-core finds no fault on a phone: the folded bar, opened, and the name typed by touch', async () => {
  const pagina = await telefoon.browser.newPage();
  await pagina.setViewport({ width: 360, height: 640, isMobile: true, hasTouch: true });
  await pagina.goto(`${telefoon.server.adres}?stil`);
  await wachtTot(pagina, isTitel, 20000, 'the title');
  assert.deepEqual(await fouten(pagina), [], 'the title, the bar folded');
  await pagina.tap('#menu');
  await pagina.waitForFunction(() => document.getElementById('geluid').checkVisibility(), {
    timeout: 5000,
  });
  assert.deepEqual(await fouten(pagina), [], 'the bar opened');
  await pagina.keyboard.press('Escape');
  await pagina.waitForFunction(() => !document.getElementById('geluid').checkVisibility(), {
    timeout: 5000,
  });
  assert.equal(await pagina.evaluate(() => document.activeElement.id), 'menu');
  await pagina.focus('#beeld');
  await speelEenSpel(pagina, 1);
  await pagina.waitForFunction(() => document.activeElement.id === 'naamveld', { timeout: 5000 });
  assert.deepEqual(await fouten(pagina), [], 'the name entry');
  await pagina.close();
});
