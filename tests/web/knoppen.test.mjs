// The page with a keyboard only: the game's screen has the focus and its keys, Tab included;
// Shift+Tab leads to the page's buttons, which show their focus and act on their own Enter and
// Space; the end notice's button takes the focus and Enter plays again; AltGr's characters as
// Chrome on Windows reports them (Ctrl+Alt with the character as the key) are typed.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { drukTot, isTitel, metBrowser, opRij, rijen, speelEenSpel, wachtTot } from './hulp.mjs';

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

async function shiftTab(pagina) {
  await pagina.keyboard.down('Shift');
  await pagina.keyboard.press('Tab');
  await pagina.keyboard.up('Shift');
}

test('Tab stays with the game; Shift+Tab and Tab reach the buttons, which act on their own Enter and Space', async () => {
  const pagina = await proef.chromium.newPage();
  await pagina.goto(`${proef.server.adres}?stil`);
  await wachtTot(pagina, isTitel, 20000, 'the title');
  assert.equal(await focus(pagina), 'beeld');
  // The screen's focus ring stands out from the black around it at 3:1 or more.
  const ring = await pagina.$eval('#beeld', (beeld) => ({
    getoond: beeld.matches(':focus-visible'),
    kleur: getComputedStyle(beeld).outlineColor,
    breedte: getComputedStyle(beeld).outlineWidth,
  }));
  assert.ok(ring.getoond && parseFloat(ring.breedte) >= 2, JSON.stringify(ring));
  assert.ok(contrastMetZwart(ring.kleur) >= 3, `${ring.kleur}: ${contrastMetZwart(ring.kleur)}:1`);
  await pagina.keyboard.press('Tab');
  assert.equal(await focus(pagina), 'beeld');

  // Back through the bar to its first button.
  const langs = [];
  for (let keer = 0; keer < 8 && (await focus(pagina)) !== 'geluid'; ++keer) {
    await shiftTab(pagina);
    langs.push(await focus(pagina));
  }
  assert.deepEqual(langs.slice(-5), ['toetsenknop', 'laden', 'downloaden', 'meerTijd', 'geluid']);
  const rand = await pagina.$eval('#geluid', (knop) => getComputedStyle(knop).outlineWidth);
  assert.ok(parseFloat(rand) >= 2, `the focus shows: outline ${rand}`);

  const tekst = () => pagina.$eval('#geluid', (knop) => knop.textContent);
  await pagina.keyboard.press('Enter');
  assert.equal(await tekst(), 'Geluid: aan');
  await pagina.keyboard.press('Space');
  assert.equal(await tekst(), 'Geluid: uit');
  // Neither reached the game: Space on the title would have gone on to the instructions question.
  await new Promise((r) => setTimeout(r, 500));
  const scherm = await rijen(pagina);
  assert.ok(isTitel(scherm) && !scherm.join('').includes('Wilt U instrukties'), scherm.join('\n'));

  // On with Tab, past the bar, to the screen, whose keys are the game's again.
  for (let keer = 0; keer < 8 && (await focus(pagina)) !== 'beeld'; ++keer)
    await pagina.keyboard.press('Tab');
  assert.equal(await focus(pagina), 'beeld');
  await drukTot(pagina, 'Space', 'Wilt U instrukties? (J/N)');
  await pagina.close();
});

test('the end notice takes the focus: Tab or Shift+Tab keeps it on its button, Enter plays again', async () => {
  const pagina = await proef.chromium.newPage();
  await pagina.goto(`${proef.server.adres}?stil`);
  // Each way of moving on, alone, then Enter: the game starts afresh.
  for (const [wat, verder] of [
    ['Tab', () => pagina.keyboard.press('Tab')],
    ['Shift+Tab', () => shiftTab(pagina)],
    [
      'Tab and Shift+Tab',
      async () => {
        await pagina.keyboard.press('Tab');
        await shiftTab(pagina);
      },
    ],
  ]) {
    await wachtTot(pagina, isTitel, 20000, 'the title');
    assert.equal(await pagina.$eval('#einde', (el) => el.hidden), true, wat);
    await pagina.keyboard.press('Escape');
    await pagina.waitForFunction(() => !document.getElementById('einde').hidden, { timeout: 5000 });
    assert.equal(await focus(pagina), 'opnieuw', wat);
    await verder();
    assert.equal(await focus(pagina), 'opnieuw', `after ${wat}`);
    const opnieuw = pagina.waitForNavigation({ timeout: 5000 });
    await pagina.keyboard.press('Enter');
    await opnieuw;
  }
  await wachtTot(pagina, isTitel, 20000, 'the title again');
  await pagina.close();
});

// One key as Chrome on Windows reports AltGr with it: Ctrl and Alt held, the character as the key.
async function altGr(pagina, teken, code) {
  const cdp = await pagina.createCDPSession();
  await cdp.send('Input.dispatchKeyEvent', {
    type: 'rawKeyDown',
    modifiers: 3,
    key: teken,
    code,
    windowsVirtualKeyCode: teken.toUpperCase().charCodeAt(0),
  });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', modifiers: 3, key: teken, code });
  await cdp.detach();
}

test('AltGr+e and AltGr+2 as Chrome on Windows reports them type é and @ into a name', async () => {
  const pagina = await proef.chromium.newPage();
  await pagina.goto(`${proef.server.adres}?stil`);
  await speelEenSpel(pagina, 1);
  await wachtTot(pagina, (s) => opRij(s, 25, 'Voer uw naam in'), 5000, 'the name entry');
  await pagina.keyboard.type('Ren');
  await altGr(pagina, 'é', 'KeyE');
  await altGr(pagina, '@', 'Digit2');
  await pagina.keyboard.press('Enter');
  const tabel = await wachtTot(
    pagina,
    (s) => opRij(s, 25, 'Druk op de spatiebalk'),
    5000,
    'the wait',
  );
  assert.ok(opRij(tabel, 12, ' 1.  René@ '), tabel.join('\n'));
  await pagina.close();
});
