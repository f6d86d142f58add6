// A page that is still coming: while its scripts are on their way the switches show as the
// address sets them and the page says it is loading; while the game is on its way the page says
// how far it is. A host without the font: the browser's monospace is drawn in the grid, every
// glyph whole, and nothing fails uncaught.
import assert from 'node:assert/strict';
import { statSync } from 'node:fs';
import { join } from 'node:path';
import { browser, isTitel, serveer, SITE, test, wachtOp, wachtTot } from './hulp.mjs';

// A promise and the function that settles it.
function later() {
  let klaar;
  const belofte = new Promise((r) => {
    klaar = r;
  });
  return { belofte, klaar };
}

test('a page still coming shows its switches from the start, and how far the game has come', async () => {
  const pagina_ = later();
  const wasm = later();
  const helft = 65536;
  const server = await serveer({
    ophouden: {
      '/pagina.js': { na: 0, tot: pagina_.belofte },
      '/landwijzer.wasm': { na: helft, tot: wasm.belofte },
    },
  });
  const bladeraar = await browser();
  try {
    const pagina = await bladeraar.newPage();
    const gaan = pagina.goto(`${server.adres}?stil&aanraak`);
    // The page's script has not come: what the page shows is the document's own.
    await pagina.waitForSelector('#voortgang');
    await pagina.waitForFunction(() => document.readyState !== 'loading');
    const vooraf = await pagina.evaluate(() => ({
      geluid: document.getElementById('geluid').textContent,
      ingedrukt: document.getElementById('geluid').getAttribute('aria-pressed'),
      toetsen: !document.getElementById('aanraaktoetsen').hidden,
      laden: document.getElementById('voortgang').innerText,
      spel: window.landwijzer !== undefined,
    }));
    assert.deepEqual(vooraf, {
      geluid: 'Geluid: uit',
      ingedrukt: 'false',
      toetsen: true,
      laden: vooraf.laden,
      spel: false,
    });
    assert.match(vooraf.laden, /LANDWIJZER\s+wordt geladen/);

    // The script comes; half the game has come: that many kB of its size.
    pagina_.klaar();
    const grootte = Math.round(statSync(join(SITE, 'landwijzer.wasm')).size / 1024);
    const tekst = `Het spel laden: ${Math.round(helft / 1024)} van ${grootte} kB`;
    await pagina.waitForFunction(
      (tekst) => document.getElementById('voortgang').innerText.includes(tekst),
      { timeout: 10000 },
      tekst,
    );
    const balk = await pagina.$eval('#voortgang progress', (el) => el.value);
    assert.ok(Math.abs(balk - helft / (grootte * 1024)) < 0.01, `the bar at ${balk}`);

    // The rest: the title, and the loading's note gone.
    wasm.klaar();
    await wachtTot(pagina, isTitel, 20000, 'the title');
    await wachtOp(() => pagina.$eval('#voortgang', (el) => el.hidden), true, 'the note gone');
    assert.equal(await pagina.$eval('#geluid', (el) => el.textContent), 'Geluid: uit');
    await gaan;
  } finally {
    wasm.klaar();
    pagina_.klaar();
    await bladeraar.close();
    await server.sluit();
  }
});

test("without its font the page draws the browser's monospace, each glyph whole in its cell", async () => {
  const server = await serveer({ ontbreekt: ['/DejaVuSansMono-cp437.woff'] });
  const bladeraar = await browser();
  try {
    const pagina = await bladeraar.newPage();
    const fouten = [];
    pagina.on('pageerror', (fout) => fouten.push(String(fout)));
    await pagina.goto(`${server.adres}?stil`);
    // The ink of the O of "ZOR" on row 21 of the title: inside its cell with room on both sides,
    // as wide on the left as on the right (a glyph cut at the cell's edge has none on one side).
    // The title does not stay: its place and its ink are read from one and the same frame.
    const inkt = await wachtOp(
      () =>
        pagina.evaluate(() => {
          const kolom = (window.landwijzer?.rijen()[20] ?? '').indexOf('ZOR Software') + 1;
          if (kolom === 0) return null;
          const doek = document.getElementById('scherm');
          const breedte = doek.width / 80;
          const hoogte = doek.height / 25;
          const { data } = doek
            .getContext('2d')
            .getImageData(kolom * breedte, 20 * hoogte, breedte, hoogte);
          const achter = [data[0], data[1], data[2]];
          const kolommen = [];
          for (let x = 0; x < breedte; ++x) {
            for (let y = 0; y < hoogte; ++y) {
              const i = (y * breedte + x) * 4;
              if (
                Math.abs(data[i] - achter[0]) +
                  Math.abs(data[i + 1] - achter[1]) +
                  Math.abs(data[i + 2] - achter[2]) >
                96
              ) {
                kolommen.push(x);
                break;
              }
            }
          }
          return {
            breedte,
            links: Math.min(...kolommen),
            rechts: breedte - 1 - Math.max(...kolommen),
          };
        }),
      (gezien) => gezien !== null,
      'the title',
      20000,
    );
    assert.ok(inkt.links >= 1 && inkt.rechts >= 1, `the O's ink: ${JSON.stringify(inkt)}`);
    assert.ok(Math.abs(inkt.links - inkt.rechts) <= 2, `the O's ink: ${JSON.stringify(inkt)}`);
    // Firefox reports the font it could not fetch as an error of the page: the 404 made here.
    const ontbrak =
      /^Error: downloadable font: download failed .* source: \S+\/DejaVuSansMono-cp437\.woff$/;
    assert.deepEqual(
      fouten.filter((fout) => !ontbrak.test(fout)),
      [],
    );
  } finally {
    await bladeraar.close();
    await server.sluit();
  }
});
