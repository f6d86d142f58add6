// A row shown is a row on disk: the browser killed (SIGKILL, as a PC switched off at the bell)
// moments after the table took the name, and started again on the same profile, still has it.
// Chromium only: its profile is a folder of its own that outlives the kill.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before } from 'node:test';
import {
  BROWSER,
  browser,
  naarDeVraag,
  opRij,
  serveer,
  speelEenSpel,
  test,
  wachtTot,
} from './hulp.mjs';

let server;
before(async () => {
  server = await serveer();
});
after(async () => {
  await server?.sluit();
});
const CHROMIUM_ALLEEN = {
  skip: BROWSER !== 'chromium' && 'the kill is tried in chromium, with a profile folder of its own',
};

// The browser and every process it started, at once.
async function stroomUit(b) {
  const proces = b.process();
  const weg = new Promise((klaar) => proces.once('exit', klaar));
  process.kill(-proces.pid, 'SIGKILL');
  await weg;
}

for (const na of [200, 1000, 2000, 5000]) {
  test(
    `the row is kept when the browser is killed ${na} ms after the name`,
    CHROMIUM_ALLEEN,
    async () => {
      const profiel = mkdtempSync(join(tmpdir(), 'landwijzer-stroomuit-'));
      try {
        const eerste = await browser({ profiel });
        const pagina = await eerste.newPage();
        await pagina.goto(`${server.adres}?stil`);
        await speelEenSpel(pagina, 1);
        await wachtTot(pagina, (s) => opRij(s, 25, 'Voer uw naam in'), 5000, 'the name entry');
        await pagina.keyboard.type('Anna');
        await pagina.keyboard.press('Enter');
        // The table has taken the name once its closing wait shows; the row shows while typed.
        await wachtTot(
          pagina,
          (s) => opRij(s, 12, ' 1.  Anna') && opRij(s, 25, 'Druk op de spatiebalk'),
          5000,
          'the row with its name, kept',
        );
        await new Promise((r) => setTimeout(r, na));
        await stroomUit(eerste);

        const tweede = await browser({ profiel });
        try {
          const weer = await tweede.newPage();
          await weer.goto(`${server.adres}?stil`);
          const vraag = await naarDeVraag(weer);
          assert.ok(opRij(vraag, 4, 'HOOGSTE SCORE :     10'), vraag.join('\n'));
        } finally {
          await tweede.close();
        }
      } finally {
        rmSync(profiel, { recursive: true, force: true });
      }
    },
  );
}
