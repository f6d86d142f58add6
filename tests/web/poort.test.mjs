// The port `./build.sh web` serves on: 8000, or, when another server has it, the next port that
// is free; with 8000 to 8099 all taken it says so and fails. Ports another program holds
// meanwhile count as taken, as they would for the player.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { createServer } from 'node:net';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

const KIEZEN = fileURLToPath(new URL('../../tools/vrije_poort.sh', import.meta.url));

// Listens on `poort` of 127.0.0.1; gives the server, or null when the port is taken already.
const bezet = (poort) =>
  new Promise((klaar) => {
    const server = createServer();
    server.once('error', () => klaar(null));
    server.listen(poort, '127.0.0.1', () => klaar(server));
  });
const vrij = async (poort) => {
  const server = await bezet(poort);
  await new Promise((klaar) => (server ? server.close(klaar) : klaar()));
  return server !== null;
};

for (const { wat, eerste, laatste } of [
  { wat: 'port 8000 taken', eerste: 8000, laatste: 8000 },
  { wat: 'ports 8000 to 8004 taken', eerste: 8000, laatste: 8004 },
]) {
  test(`${wat}: the next free port`, async () => {
    const servers = [];
    for (let poort = eerste; poort <= laatste; ++poort) servers.push(await bezet(poort));
    try {
      const { status, stdout, stderr } = spawnSync(KIEZEN, { encoding: 'utf8' });
      assert.equal(status, 0, stderr);
      const gekozen = Number(stdout.trim());
      assert.ok(gekozen > laatste && gekozen <= 8099, `port ${stdout}`);
      for (let poort = laatste + 1; poort < gekozen; ++poort)
        assert.equal(await vrij(poort), false, `port ${poort} is free, yet ${gekozen} was chosen`);
      assert.equal(await vrij(gekozen), true, `port ${gekozen} is taken`);
    } finally {
      for (const server of servers) server?.close();
    }
  });
}

test('ports 8000 to 8099 all taken: it says so and fails', async () => {
  const servers = [];
  for (let poort = 8000; poort <= 8099; ++poort) servers.push(await bezet(poort));
  try {
    const { status, stdout, stderr } = spawnSync(KIEZEN, { encoding: 'utf8' });
    assert.equal(status, 1, stdout);
    assert.equal(
      stderr,
      'LANDWIJZER: ports 8000 to 8099 are all taken; serve build-web/site with any static host\n',
    );
  } finally {
    for (const server of servers) server?.close();
  }
});
