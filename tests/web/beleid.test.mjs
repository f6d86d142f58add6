// A host that sends a strict Content-Security-Policy, as many school hosts and learning platforms
// do: with 'wasm-unsafe-eval' the page is the same as without a policy, and the policy reports
// nothing it blocked; without it the page says what the host must allow.
import assert from 'node:assert/strict';
import { browser, isTitel, serveer, test, wachtOp, wachtTot } from './hulp.mjs';

const beleid = (script) =>
  `default-src 'self'; script-src ${script}; style-src 'self'; img-src 'self' data:; ` +
  "font-src 'self'; connect-src 'self'; worker-src 'self'; manifest-src 'self'";

// Every violation the page sees, from before its first script.
function schendingenBijhouden() {
  window.proefSchendingen = [];
  document.addEventListener('securitypolicyviolation', (e) =>
    window.proefSchendingen.push(`${e.effectiveDirective} ${e.blockedURI}`),
  );
}

// How the page looks and what it has once the game runs, its font there too: the colours, the
// size of the game's screen, the text for a screen reader out of sight, the touch keys
// ("?aanraak"), the font; and its service worker in control.
async function stand(pagina) {
  await wachtTot(pagina, isTitel, 20000, 'the title');
  await wachtOp(
    () => pagina.evaluate(() => navigator.serviceWorker.controller?.state ?? null),
    'activated',
    'the service worker in control',
  );
  return pagina.evaluate(async () => {
    const gezichten = await document.fonts.load('16px "Landwijzer DejaVu Sans Mono"');
    const maat = (id) => document.getElementById(id).getBoundingClientRect();
    return {
      achtergrond: getComputedStyle(document.body).backgroundColor,
      balk: getComputedStyle(document.getElementById('balk')).display,
      scherm: Math.round(maat('scherm').width),
      tekst: maat('tekst').width <= 1,
      aanraak: maat('aanraaktoetsen').height > 0,
      lettertype: gezichten.length,
    };
  });
}

async function metServer(koppen, doe) {
  const server = await serveer({ koppen });
  const bladeraar = await browser();
  try {
    return await doe(server, bladeraar);
  } finally {
    await bladeraar.close();
    await server.sluit();
  }
}

test('under a strict policy with wasm-unsafe-eval the page is as without one, and nothing is blocked', async () => {
  const zonder = await metServer({}, async (server, bladeraar) => {
    const pagina = await bladeraar.newPage();
    await pagina.goto(`${server.adres}?stil&aanraak`);
    return stand(pagina);
  });
  assert.equal(zonder.achtergrond, 'rgb(0, 0, 0)');
  assert.ok(zonder.scherm > 600, `the screen ${zonder.scherm} px wide`);
  const koppen = { 'Content-Security-Policy': beleid("'self' 'wasm-unsafe-eval'") };
  await metServer(koppen, async (server, bladeraar) => {
    const pagina = await bladeraar.newPage();
    const fouten = [];
    pagina.on('pageerror', (fout) => fouten.push(String(fout)));
    await pagina.evaluateOnNewDocument(schendingenBijhouden);
    await pagina.goto(`${server.adres}?stil&aanraak`);
    assert.deepEqual(await stand(pagina), zonder);
    // A second load, from what the service worker keeps.
    await pagina.reload();
    assert.deepEqual(await stand(pagina), zonder);
    assert.deepEqual(await pagina.evaluate(() => window.proefSchendingen), []);
    assert.deepEqual(fouten, []);
  });
});

test('without wasm-unsafe-eval the page says that the host must allow it in script-src', async () => {
  await metServer({ 'Content-Security-Policy': beleid("'self'") }, async (server, bladeraar) => {
    const pagina = await bladeraar.newPage();
    await pagina.goto(`${server.adres}?stil`);
    await wachtOp(
      () => pagina.$eval('#voortgang', (vak) => vak.innerText),
      (tekst) =>
        tekst.includes(
          'Het spel kan hier niet starten: de website staat WebAssembly niet toe. De beheerder ' +
            "van de website moet 'wasm-unsafe-eval' toestaan in script-src van de " +
            'Content-Security-Policy.',
        ),
      'the host told what to allow',
    );
  });
});
