// A page that is still coming: it asks for everything its start waits for at once, its modules
// as one script; while its scripts are on their way the page says it is loading; while the game
// is on its way the switches show as the address sets them and the page says how far it is. A
// host without the font: the browser's monospace is drawn in the grid, every glyph whole in its
// cell, descenders included, and nothing fails uncaught.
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

test('a page still coming says so, then its switches and how far the game has come', async () => {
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
      laden: document.getElementById('voortgang').innerText,
      spel: window.landwijzer !== undefined,
    }));
    assert.equal(vooraf.spel, false);
    assert.match(vooraf.laden, /LANDWIJZER\s+wordt geladen/);

    // The script comes; half the game has come: that many kB of its size, and the switches as
    // the address sets them.
    pagina_.klaar();
    const grootte = Math.round(statSync(join(SITE, 'landwijzer.wasm')).size / 1024);
    const tekst = `Het spel laden: ${Math.round(helft / 1024)} van ${grootte} kB`;
    await pagina.waitForFunction(
      (tekst) => document.getElementById('voortgang').innerText.includes(tekst),
      { timeout: 10000 },
      tekst,
    );
    const onderweg = await pagina.evaluate(() => ({
      geluid: document.getElementById('geluid').textContent,
      ingedrukt: document.getElementById('geluid').getAttribute('aria-pressed'),
      toetsen: !document.getElementById('aanraaktoetsen').hidden,
      spel: window.landwijzer !== undefined,
    }));
    assert.deepEqual(onderweg, {
      geluid: 'Geluid: uit',
      ingedrukt: 'false',
      toetsen: true,
      spel: false,
    });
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

test('the page asks at once for its style, the glue, the game, the font and its one script, and no other', async () => {
  // None of them comes until all have been asked for: a file asked for only once another has come
  // (a module that one imports) never is, and the page stays black.
  const alle = later();
  const namen = [
    '/stijl.css',
    '/landwijzer.js',
    '/landwijzer.wasm',
    '/DejaVuSansMono-cp437.woff',
    '/pagina.js',
  ];
  const server = await serveer({
    ophouden: Object.fromEntries(namen.map((naam) => [naam, { na: 0, tot: alle.belofte }])),
  });
  const bladeraar = await browser();
  try {
    const pagina = await bladeraar.newPage();
    const gevraagd = [];
    pagina.on('request', (vraag) => {
      gevraagd.push(new URL(vraag.url()).pathname);
      if (namen.every((naam) => gevraagd.includes(naam))) alle.klaar();
    });
    await pagina.goto(`${server.adres}?stil`);
    await wachtTot(pagina, isTitel, 20000, 'the title');
    // A script by its name, as the host serves it (WebDriver BiDi tells no kind of request).
    const scripts = gevraagd.filter((pad) => /\.m?js$/.test(pad));
    assert.deepEqual(scripts.sort(), ['/landwijzer.js', '/pagina.js']);
  } finally {
    alle.klaar();
    await bladeraar.close();
    await server.sluit();
  }
});

test('before its style has come the page shows its note alone, on black; then the whole page', async () => {
  const stijl = later();
  const server = await serveer({ ophouden: { '/stijl.css': { na: 0, tot: stijl.belofte } } });
  const bladeraar = await browser();
  try {
    const pagina = await bladeraar.newPage();
    const gaan = pagina.goto(`${server.adres}?stil`);
    await pagina.waitForSelector('#vooraf');
    const zicht = () =>
      pagina.evaluate(() => ({
        tekst: document.body.innerText.trim(),
        achtergrond: getComputedStyle(document.body).backgroundColor,
      }));
    assert.deepEqual(await zicht(), {
      tekst: 'LANDWIJZER wordt geladen…',
      achtergrond: 'rgb(0, 0, 0)',
    });
    stijl.klaar();
    await wachtTot(pagina, isTitel, 20000, 'the title');
    const daarna = await zicht();
    assert.ok(daarna.tekst.startsWith('LANDWIJZER\nlandwijzer '), daarna.tekst);
    await gaan;
  } finally {
    stijl.klaar();
    await bladeraar.close();
    await server.sluit();
  }
});

test('a host without the style: the page plays unstyled, its bar and game there', async () => {
  const server = await serveer({ ontbreekt: ['/stijl.css'] });
  const bladeraar = await browser();
  try {
    const pagina = await bladeraar.newPage();
    await pagina.goto(`${server.adres}?stil`);
    await wachtTot(pagina, isTitel, 20000, 'the title');
    assert.ok(await pagina.$eval('#balk', (balk) => balk.getBoundingClientRect().height > 0));
  } finally {
    await bladeraar.close();
    await server.sluit();
  }
});

// The room between the ink of a glyph and the edges of its cell, in pixels: { links, rechts,
// boven, onder, hoogte }, for the glyph `plus` columns after where `zoek` stands on row `rij`
// (from 1); null while the row does not hold it. The title moves: the row's words and the ink are
// read from one and the same frame.
const inktVan = (pagina, rij, zoek, plus) =>
  pagina.evaluate(
    (rij, zoek, plus) => {
      const plek = (window.landwijzer?.rijen()[rij - 1] ?? '').indexOf(zoek);
      if (plek < 0) return null;
      const kolom = plek + plus;
      const doek = document.getElementById('scherm');
      const breedte = doek.width / 80;
      const hoogte = doek.height / 25;
      const { data } = doek
        .getContext('2d')
        .getImageData(kolom * breedte, (rij - 1) * hoogte, breedte, hoogte);
      const achter = [data[0], data[1], data[2]];
      const xen = [];
      const yen = [];
      for (let y = 0; y < hoogte; ++y) {
        for (let x = 0; x < breedte; ++x) {
          const i = (y * breedte + x) * 4;
          if (
            Math.abs(data[i] - achter[0]) +
              Math.abs(data[i + 1] - achter[1]) +
              Math.abs(data[i + 2] - achter[2]) >
            96
          ) {
            xen.push(x);
            yen.push(y);
          }
        }
      }
      return {
        teken: window.landwijzer.rijen()[rij - 1][kolom],
        links: Math.min(...xen),
        rechts: breedte - 1 - Math.max(...xen),
        boven: Math.min(...yen),
        onder: hoogte - 1 - Math.max(...yen),
        hoogte,
      };
    },
    rij,
    zoek,
    plus,
  );

test("without its font the page draws the browser's monospace, each glyph whole in its cell", async () => {
  const server = await serveer({ ontbreekt: ['/DejaVuSansMono-cp437.woff'] });
  const bladeraar = await browser();
  try {
    const pagina = await bladeraar.newPage();
    const fouten = [];
    pagina.on('pageerror', (fout) => fouten.push(String(fout)));
    await pagina.goto(`${server.adres}?stil`);
    await wachtTot(pagina, isTitel, 20000, 'the title');
    // The ink of a glyph inside its cell, as wide on the left as on the right: the O of "ZOR" on
    // row 21 with room on every side, and the descenders of the p of "op" on row 24 and of the [
    // on row 25, which reach well below the O's baseline (a line fitted without its descent draws
    // the baseline at the cell's bottom and cuts them there).
    const gevallen = [
      { teken: 'O', rij: 21, zoek: 'ZOR', plus: 1 },
      { teken: 'p', rij: 24, zoek: ' op ', plus: 2 },
      { teken: '[', rij: 25, zoek: '[', plus: 0 },
    ];
    const inkten = [];
    for (const { teken, rij, zoek, plus } of gevallen) {
      const inkt = await wachtOp(
        () => inktVan(pagina, rij, zoek, plus),
        (gezien) => gezien !== null,
        `the ${teken} on row ${rij}`,
      );
      const tekst = `the ink of ${teken}: room ${inkt.links} left, ${inkt.rechts} right, ${inkt.boven} above, ${inkt.onder} below in ${inkt.hoogte}`;
      assert.equal(inkt.teken, teken);
      assert.ok(Math.min(inkt.links, inkt.rechts, inkt.boven) >= 1, tekst);
      assert.ok(Math.abs(inkt.links - inkt.rechts) <= 2, tekst);
      inkten.push({ ...inkt, tekst });
    }
    const [o, ...onderlijnen] = inkten;
    assert.ok(o.onder >= 1, o.tekst);
    for (const { onder, tekst } of onderlijnen) {
      assert.ok(o.onder - onder >= o.hoogte / 8, `${tekst}, the O's ${o.onder} below`);
    }
    // Firefox reports the font it could not fetch as an error of the page: the 404 made here, at
    // the address the page asks for it by, with the build's mark.
    const ontbrak =
      /^Error: downloadable font: download failed .* source: \S+\/DejaVuSansMono-cp437\.woff\?\w+$/;
    assert.deepEqual(
      fouten.filter((fout) => !ontbrak.test(fout)),
      [],
    );
  } finally {
    await bladeraar.close();
    await server.sluit();
  }
});
