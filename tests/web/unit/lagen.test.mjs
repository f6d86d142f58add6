// The page's modules keep their floors (lagen.txt): each module of web/ stands on one floor and
// imports, statically or when asked, only from the floors below it.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { test } from 'node:test';

const WEB = new URL('../../../web/', import.meta.url);

function verdiepingen() {
  const regels = readFileSync(new URL('lagen.txt', import.meta.url), 'utf8').split('\n');
  const verdieping = new Map();
  regels
    .filter((regel) => regel.trim() !== '' && !regel.startsWith('#'))
    .forEach((regel, hoogte) => {
      for (const module of regel.trim().split(/\s+/)) {
        assert.ok(!verdieping.has(module), `${module} stands on two floors`);
        verdieping.set(module, hoogte); // 0 is the top
      }
    });
  return verdieping;
}

function imports(module) {
  const bron = readFileSync(new URL(module, WEB), 'utf8');
  const vormen = [/^(?:import|export)\s[^;]*?from '\.\/([^']+)'/gm, /\bimport\('\.\/([^']+)'\)/g];
  return vormen.flatMap((vorm) => [...bron.matchAll(vorm)].map(([, naar]) => naar));
}

const modules = readdirSync(WEB).filter((naam) => naam.endsWith('.js'));

test('every module of the page stands on a floor, and every name on a floor is a module', () => {
  const verdieping = verdiepingen();
  assert.deepEqual([...verdieping.keys()].sort(), [...modules].sort());
});

test('a module imports only from the floors below its own', () => {
  const verdieping = verdiepingen();
  for (const module of modules) {
    for (const naar of imports(module)) {
      assert.ok(
        verdieping.get(naar) > verdieping.get(module),
        `${module} (floor ${verdieping.get(module)}) imports ${naar} (floor ${verdieping.get(naar)})`,
      );
    }
  }
});
