// Installing the page as an app, as Chromium sees it (Page.getInstallabilityErrors is Chromium's
// own): no installability error, what an install dialog and an app store list it by (its id, its
// categories, a wide and a narrow screenshot, a maskable icon), and every picture the manifest
// names served as the picture it says it is.
import assert from 'node:assert/strict';
import { ALLEEN_CHROMIUM, isTitel, metBrowser, test, wachtTot } from './hulp.mjs';

const proef = metBrowser();

// The picture at `adres` as the page gets it: its HTTP status and type, its size, and whether
// every pixel outside the middle circle of `cirkel` of its width (0: none) has the colour of its
// top left corner.
function bekijk(pagina, adres, cirkel = 0) {
  return pagina.evaluate(
    async (adres, cirkel) => {
      const antwoord = await fetch(adres);
      const beeld = await createImageBitmap(await antwoord.blob());
      const doek = new OffscreenCanvas(beeld.width, beeld.height);
      const ctx = doek.getContext('2d');
      ctx.drawImage(beeld, 0, 0);
      const { data } = ctx.getImageData(0, 0, beeld.width, beeld.height);
      let buitenDeCirkel = 0;
      const straal = (cirkel * beeld.width) / 2;
      for (let y = 0; cirkel && y < beeld.height; ++y) {
        for (let x = 0; x < beeld.width; ++x) {
          const midden = Math.hypot(x + 0.5 - beeld.width / 2, y + 0.5 - beeld.height / 2);
          const i = (y * beeld.width + x) * 4;
          if (midden > straal && [0, 1, 2].some((k) => data[i + k] !== data[k])) ++buitenDeCirkel;
        }
      }
      return {
        status: antwoord.status,
        soort: antwoord.headers.get('Content-Type'),
        maat: `${beeld.width}x${beeld.height}`,
        buitenDeCirkel,
      };
    },
    adres,
    cirkel,
  );
}

test(
  'chromium only (its install check): installable as an app, with its id, categories, screenshots and a maskable icon',
  ALLEEN_CHROMIUM,
  async () => {
    const pagina = await proef.browser.newPage();
    await pagina.goto(`${proef.server.adres}?stil`);
    await wachtTot(pagina, isTitel, 20000, 'the title');
    await pagina.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await pagina.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const { url, data, errors } = await cdp.send('Page.getAppManifest');
    await cdp.detach();
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(new URL(manifest.id, url).href, proef.server.adres);
    assert.deepEqual([...manifest.categories].sort(), ['education', 'games']);
    assert.deepEqual(manifest.screenshots.map((s) => s.form_factor).sort(), ['narrow', 'wide']);
    assert.ok(manifest.icons.some((icoon) => icoon.purpose.split(' ').includes('maskable')));

    for (const plaatje of [...manifest.icons, ...manifest.screenshots]) {
      // A maskable icon may be cut to the middle circle of 80 % of its width: its drawing stays in it.
      const maskeerbaar = plaatje.purpose?.split(' ').includes('maskable');
      const gezien = await bekijk(pagina, new URL(plaatje.src, url).href, maskeerbaar ? 0.8 : 0);
      assert.deepEqual(
        gezien,
        { status: 200, soort: plaatje.type, maat: plaatje.sizes, buitenDeCirkel: 0 },
        plaatje.src,
      );
      const [breedte, hoogte] = plaatje.sizes.split('x').map(Number);
      if (plaatje.form_factor === 'wide') assert.ok(breedte > hoogte, plaatje.src);
      if (plaatje.form_factor === 'narrow') assert.ok(hoogte > breedte, plaatje.src);
    }
    await pagina.close();
  },
);
