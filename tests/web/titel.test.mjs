// The page's screen: the title appears; the 80x25 cells keep the PC's 4:3 in whole pixels of the
// device; "?mono" shows only greys; a waiting question draws no frame but its cursor's blinking;
// the browser's keys stay with the game; Esc on the title ends the program.
import assert from 'node:assert/strict';
import {
  drukAf,
  drukTot,
  isTitel,
  metBrowser,
  naarDeVraag,
  opRij,
  test,
  wachtOp,
  wachtTot,
} from './hulp.mjs';

const proef = metBrowser();

// What the canvas holds at one moment: how many of its pixels have a colour that is no grey, and
// its rows.
const beeld = (pagina) =>
  pagina.$eval('#scherm', (doek) => {
    const { data } = doek.getContext('2d').getImageData(0, 0, doek.width, doek.height);
    let kleur = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (data[i] !== data[i + 1] || data[i + 1] !== data[i + 2]) ++kleur;
    }
    return { kleur, rijen: window.landwijzer.rijen().join('\n') };
  });

test('the title appears in cells of whole pixels in 4:3', async () => {
  const pagina = await proef.browser.newPage();
  await pagina.setViewport({ width: 1000, height: 700, deviceScaleFactor: 2 });
  await pagina.goto(`${proef.server.adres}?stil`);
  const titel = await wachtTot(pagina, isTitel, 20000, 'the title');
  assert.ok(opRij(titel, 24, 'Druk op de spatiebalk'), titel.join('\n'));
  assert.ok(opRij(titel, 25, '[Esc] = Einde'), titel.join('\n'));
  const maat = await pagina.$eval('#scherm', (doek) => ({
    b: doek.width,
    h: doek.height,
    cssB: doek.getBoundingClientRect().width,
    cssH: doek.getBoundingClientRect().height,
  }));
  assert.equal(maat.b % 80, 0);
  assert.equal(maat.h % 25, 0);
  // One pixel of the canvas is one of the device: nothing is stretched or blurred.
  assert.equal(maat.b, maat.cssB * 2);
  assert.equal(maat.h, maat.cssH * 2);
  assert.ok(Math.abs(maat.b / maat.h - 4 / 3) < 0.02, `${maat.b} x ${maat.h}`);
  await pagina.close();
});

test('?mono shows greys only, the colour display colours', async () => {
  for (const [adres, kleur] of [
    ['?stil&mono', false],
    ['?stil', true],
  ]) {
    const pagina = await proef.browser.newPage();
    await pagina.goto(`${proef.server.adres}${adres}`);
    await wachtTot(pagina, isTitel, 20000, 'the title');
    await drukTot(pagina, ' ', 'Wilt U instrukties? (J/N)');
    // The question's screen fills with ░ in colour as it waits: once the canvas holds some.
    const getoond = await wachtOp(
      () => beeld(pagina),
      ({ rijen }) => rijen.includes('░'),
      'the ░ around the question',
    );
    assert.equal(getoond.kleur > 0, kleur, `${adres}: ${getoond.kleur} pixels in colour`);
    await pagina.close();
  }
});

test('a question that waits draws only the blinking of its cursor, no frame loop', async () => {
  const pagina = await proef.browser.newPage();
  await pagina.goto(`${proef.server.adres}?stil`);
  await naarDeVraag(pagina);
  const eerst = await pagina.evaluate(() => window.landwijzer.beelden());
  await new Promise((r) => setTimeout(r, 2000));
  const beelden = (await pagina.evaluate(() => window.landwijzer.beelden())) - eerst;
  // The cursor blinks at the VGA's text blink, on and off every 16 frames of 70 Hz: 229 ms.
  assert.ok(beelden >= 6 && beelden <= Math.ceil(2000 / 229) + 1, `${beelden} frames in 2 s`);
  await pagina.close();
});

test('F5, Backspace, F1 and Tab stay in the game; Esc on the title ends the program', async () => {
  const pagina = await proef.browser.newPage();
  await pagina.goto(`${proef.server.adres}?stil`);
  await wachtTot(pagina, isTitel, 20000, 'the title');
  await pagina.evaluate(() => {
    window.merk = 'nog dezelfde pagina';
  });
  // The page takes each key from the browser, which would reload, go back, call help, move on.
  for (const toets of ['F5', 'Backspace', 'F1', 'Tab'])
    assert.equal(await drukAf(pagina, toets), true, toets);
  assert.equal(await pagina.evaluate(() => window.merk), 'nog dezelfde pagina');
  // The game's screen keeps the focus.
  assert.equal(await pagina.evaluate(() => document.activeElement.id), 'beeld');
  await pagina.keyboard.press('Escape');
  await pagina.waitForFunction(() => !document.getElementById('einde').hidden, { timeout: 5000 });
  // The program ends with the screen cleared.
  assert.ok(
    (await pagina.evaluate(() => window.landwijzer.rijen())).every((rij) => rij.trim() === ''),
  );
  await pagina.close();
});
