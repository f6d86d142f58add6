// A name typed on a touch screen: during the name entry the page's text field has the focus, so
// a phone shows its own keyboard; what that keyboard inserts (characters with no key events, as
// a phone's keyboard gives them) reaches the game as typed characters, accents, hyphen, blank
// and digits included, and Backspace and Enter work as on the screen.
import assert from 'node:assert/strict';
import { metBrowser, opRij, speelEenSpel, tabelWeg, test, wachtTot } from './hulp.mjs';

// A browser on a touch screen, and one without.
const proef = metBrowser({ aanraak: true });
const zonder = metBrowser();
const focus = (pagina) => pagina.evaluate(() => document.activeElement.id);

test('on a touch screen the name entry gets a text field, and its keyboard types the name', async () => {
  const pagina = await proef.browser.newPage();
  await pagina.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
  await pagina.goto(`${proef.server.adres}?stil`);
  await speelEenSpel(pagina, 1);
  await wachtTot(pagina, (s) => opRij(s, 25, 'Voer uw naam in'), 5000, 'the name entry');
  await pagina.waitForFunction(() => document.activeElement.id === 'naamveld', { timeout: 5000 });
  for (const teken of 'René-Anne 2') await pagina.keyboard.sendCharacter(teken);
  await wachtTot(pagina, (s) => opRij(s, 12, ' 1.  René-Anne 2 '), 5000, 'the name typed');
  await pagina.keyboard.press('Backspace');
  await pagina.keyboard.sendCharacter('3');
  await wachtTot(pagina, (s) => opRij(s, 12, ' 1.  René-Anne 3 '), 5000, 'the name mended');
  await pagina.keyboard.press('Enter');
  const tabel = await wachtTot(
    pagina,
    (s) => opRij(s, 25, 'Druk op de spatiebalk'),
    5000,
    'the closing wait',
  );
  assert.ok(opRij(tabel, 12, ' 1.  René-Anne 3 '), tabel.join('\n'));
  // The entry over, the field goes and the screen has the keys again.
  await pagina.waitForFunction(() => document.getElementById('naamveld').hidden, { timeout: 5000 });
  assert.equal(await focus(pagina), 'beeld');
  await pagina.close();
});

test('fifteen letters replaced by a word in one edit of the field end as that word', async () => {
  const pagina = await proef.browser.newPage();
  await pagina.setViewport({ width: 390, height: 844, isMobile: true, hasTouch: true });
  await pagina.goto(`${proef.server.adres}?stil`);
  // A table of its own: the row is row 1.
  await tabelWeg(pagina);
  await pagina.reload();
  await speelEenSpel(pagina, 1);
  await wachtTot(pagina, (s) => opRij(s, 25, 'Voer uw naam in'), 5000, 'the name entry');
  await pagina.waitForFunction(() => document.activeElement.id === 'naamveld', { timeout: 5000 });
  for (const teken of 'Abcdefghijklmno') await pagina.keyboard.sendCharacter(teken);
  await wachtTot(pagina, (s) => opRij(s, 12, ' 1.  Abcdefghijklmno'), 5000, 'the name typed');
  // What a phone's autocorrect does: the whole text selected and replaced, one input event.
  await pagina.evaluate(() => {
    const veld = document.getElementById('naamveld');
    veld.value = 'Xy';
    veld.dispatchEvent(new InputEvent('input', { inputType: 'insertReplacementText' }));
  });
  await wachtTot(pagina, (s) => opRij(s, 12, ' 1.  Xy                 '), 5000, 'the word');
  await pagina.keyboard.press('Enter');
  const tabel = await wachtTot(
    pagina,
    (s) => opRij(s, 25, 'Druk op de spatiebalk'),
    5000,
    'the closing wait',
  );
  assert.ok(opRij(tabel, 12, ' 1.  Xy                       10'), tabel.join('\n'));
  await pagina.close();
});

test('without a touch screen the name is typed on the screen, with no field', async () => {
  const pagina = await zonder.browser.newPage();
  await pagina.goto(`${zonder.server.adres}?stil`);
  await speelEenSpel(pagina, 1);
  await wachtTot(pagina, (s) => opRij(s, 25, 'Voer uw naam in'), 5000, 'the name entry');
  await pagina.keyboard.type('Bram');
  await wachtTot(pagina, (s) => opRij(s, 12, ' 1.  Bram '), 5000, 'the name typed');
  assert.equal(await pagina.$eval('#naamveld', (veld) => veld.hidden), true);
  assert.equal(await focus(pagina), 'beeld');
  await pagina.close();
});
