// The page with a keyboard only: the game's screen has the focus and its keys, Tab included;
// Shift+Tab leads to the page's buttons, which show their focus and act on their own Enter and
// Space; the end notice's button takes the focus and Enter plays again; AltGr's characters as
// Chrome on Windows reports them (Ctrl+Alt with the character as the key), and Option's as a Mac
// does (Alt with the character as the key), are typed.
import assert from 'node:assert/strict';
import {
  drukAf,
  drukTot,
  isTitel,
  metBrowser,
  opRij,
  rijen,
  speelEenSpel,
  test,
  typTeken,
  wachtOp,
  wachtTot,
} from './hulp.mjs';

const proef = metBrowser();
const focus = (pagina) =>
  pagina.evaluate(() => document.activeElement.id || document.activeElement.tagName);

// The contrast of the CSS colour `rgb(r, g, b)` against black, as WCAG reckons it.
function contrastMetZwart(kleur) {
  const [r, g, b] = kleur.match(/\d+/g).map((deel) => {
    const c = Number(deel) / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  return (0.2126 * r + 0.7152 * g + 0.0722 * b + 0.05) / 0.05;
}

test('Tab stays with the game; Shift+Tab and Tab reach the buttons, which act on their own Enter and Space', async () => {
  const pagina = await proef.browser.newPage();
  await pagina.goto(`${proef.server.adres}?stil`);
  await wachtTot(pagina, isTitel, 20000, 'the title');
  await wachtOp(() => focus(pagina), 'beeld', 'the focus on the screen');
  // The screen's focus ring stands out from the black around it at 3:1 or more.
  const ring = await pagina.$eval('#beeld', (beeld) => ({
    getoond: beeld.matches(':focus-visible'),
    kleur: getComputedStyle(beeld).outlineColor,
    breedte: getComputedStyle(beeld).outlineWidth,
  }));
  assert.ok(ring.getoond && parseFloat(ring.breedte) >= 2, JSON.stringify(ring));
  assert.ok(contrastMetZwart(ring.kleur) >= 3, `${ring.kleur}: ${contrastMetZwart(ring.kleur)}:1`);
  assert.equal(await drukAf(pagina, 'Tab'), true, 'the game takes Tab');
  assert.equal(await focus(pagina), 'beeld');

  // Back through the bar to its first button.
  const langs = [];
  for (let keer = 0; keer < 8 && (await focus(pagina)) !== 'geluid'; ++keer) {
    assert.equal(await drukAf(pagina, 'Tab', ['Shift']), false, 'the game leaves Shift+Tab');
    langs.push(await focus(pagina));
  }
  assert.deepEqual(langs.slice(-5), ['toetsenknop', 'laden', 'downloaden', 'meerTijd', 'geluid']);
  const rand = await pagina.$eval('#geluid', (knop) => getComputedStyle(knop).outlineWidth);
  assert.ok(parseFloat(rand) >= 2, `the focus shows: outline ${rand}`);

  // Neither key reaches the game (Space on the title would go on to the instructions question):
  // the page leaves both to the button.
  const tekst = () => pagina.$eval('#geluid', (knop) => knop.textContent);
  assert.equal(await drukAf(pagina, 'Enter'), false, 'Enter is for the button');
  await wachtOp(tekst, 'Geluid: aan', 'the sound on');
  assert.equal(await drukAf(pagina, ' '), false, 'Space is for the button');
  await wachtOp(tekst, 'Geluid: uit', 'the sound off');
  const scherm = await rijen(pagina);
  assert.ok(isTitel(scherm) && !scherm.join('').includes('Wilt U instrukties'), scherm.join('\n'));

  // On with Tab, past the bar, to the screen, whose keys are the game's again.
  for (let keer = 0; keer < 8 && (await focus(pagina)) !== 'beeld'; ++keer)
    await drukAf(pagina, 'Tab');
  assert.equal(await focus(pagina), 'beeld');
  await drukTot(pagina, ' ', 'Wilt U instrukties? (J/N)');
  await pagina.close();
});

test('the end notice takes the focus: Tab or Shift+Tab keeps it on its button, Enter plays again', async () => {
  const pagina = await proef.browser.newPage();
  await pagina.goto(`${proef.server.adres}?stil`);
  // Each way of moving on, alone, then Enter: the game starts afresh.
  for (const [wat, stappen] of [
    ['Tab', [[]]],
    ['Shift+Tab', [['Shift']]],
    ['Tab and Shift+Tab', [[], ['Shift']]],
  ]) {
    await wachtTot(pagina, isTitel, 20000, 'the title');
    assert.equal(await pagina.$eval('#einde', (el) => el.hidden), true, wat);
    await pagina.keyboard.press('Escape');
    await pagina.waitForFunction(() => !document.getElementById('einde').hidden, { timeout: 5000 });
    await wachtOp(() => focus(pagina), 'opnieuw', `the focus on the button (${wat})`);
    for (const met of stappen) await drukAf(pagina, 'Tab', met);
    assert.equal(await focus(pagina), 'opnieuw', `after ${wat}`);
    const opnieuw = pagina.waitForNavigation({ timeout: 5000 });
    await pagina.keyboard.press('Enter');
    await opnieuw;
  }
  await wachtTot(pagina, isTitel, 20000, 'the title again');
  await pagina.close();
});

test('AltGr+e and AltGr+2 as Chrome on Windows reports them, and Option+c as a Mac does, type é, @ and ç into a name', async () => {
  const pagina = await proef.browser.newPage();
  await pagina.goto(`${proef.server.adres}?stil`);
  await speelEenSpel(pagina, 1);
  await wachtTot(pagina, (s) => opRij(s, 25, 'Voer uw naam in'), 5000, 'the name entry');
  await pagina.keyboard.type('Ren');
  // AltGr on Windows: Ctrl and Alt held, the character as the key.
  await typTeken(pagina, 'é', { met: ['Control', 'Alt'], code: 'KeyE' });
  await typTeken(pagina, '@', { met: ['Control', 'Alt'], code: 'Digit2' });
  // Option on a Mac: Alt held, the character it makes as the key.
  await typTeken(pagina, 'ç', { met: ['Alt'], code: 'KeyC' });
  await pagina.keyboard.press('Enter');
  const tabel = await wachtTot(
    pagina,
    (s) => opRij(s, 25, 'Druk op de spatiebalk'),
    5000,
    'the wait',
  );
  assert.ok(opRij(tabel, 12, ' 1.  René@ç '), tabel.join('\n'));
  await pagina.close();
});
