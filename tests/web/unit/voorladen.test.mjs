// The page's head hints every module that pagina.js needs before the game starts, and no other:
// a module missing there comes one import later on a slow network, one too many is fetched for
// nothing (the replace question's script is loaded only when asked).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { test } from 'node:test';

const bron = (naam) => readFileSync(new URL(`../../../web/${naam}`, import.meta.url), 'utf8');

// The modules `naam` imports statically, and theirs, and so on.
function geimporteerd(naam, gezien = new Set()) {
  for (const [, module] of bron(naam).matchAll(/^(?:import|export)\s[^;]*?from '\.\/([^']+)'/gm)) {
    if (gezien.has(module)) continue;
    gezien.add(module);
    geimporteerd(module, gezien);
  }
  return gezien;
}

test("the page's head hints exactly the modules that pagina.js imports", () => {
  const hints = [
    ...bron('templates/index.html').matchAll(/<link rel="modulepreload" href="([^"]+)">/g),
  ];
  assert.deepEqual(new Set(hints.map(([, naam]) => naam)), geimporteerd('pagina.js'));
});
