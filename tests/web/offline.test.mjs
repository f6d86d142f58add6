// After one visit the page can be installed, and the service worker keeps it: with the network
// off and the server gone, a reload still reaches the title screen, also with a switch in the
// address.
import assert from 'node:assert/strict';
import { ALLEEN_CHROMIUM, isTitel, metBrowser, test, wachtTot } from './hulp.mjs';

const proef = metBrowser();

// One visit, until the service worker has kept every file and controls the page.
async function bezoek() {
  const pagina = await proef.browser.newPage();
  await pagina.goto(`${proef.server.adres}?stil`);
  await wachtTot(pagina, isTitel, 20000, 'the title');
  await pagina.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r));
    }
  });
  return pagina;
}

test(
  'chromium only (its install check): after one visit the page is installable',
  ALLEEN_CHROMIUM,
  async () => {
    const pagina = await bezoek();
    // What chromium asks of an app to install it (manifest, icons, service worker) is all there.
    const cdp = await pagina.createCDPSession();
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const { url } = await cdp.send('Page.getAppManifest');
    assert.ok(url.endsWith('/manifest.webmanifest'), url);
    await cdp.detach();
    await pagina.close();
  },
);

test('with the network off and the server gone, a reload after one visit reaches the title', async () => {
  const pagina = await bezoek();
  await proef.server.sluit();
  proef.server = null;
  await pagina.setOfflineMode(true);
  await pagina.reload();
  await wachtTot(pagina, isTitel, 20000, 'the title offline');
  await pagina.goto(pagina.url().replace('?stil', '?mono'));
  await wachtTot(pagina, isTitel, 20000, 'the title offline with ?mono');
  assert.equal(await pagina.evaluate(() => navigator.onLine), false);
  await pagina.close();
});
