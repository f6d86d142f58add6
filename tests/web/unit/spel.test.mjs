// The other half of the page's contract with the game, under Node without a browser: every
// function and runtime method the page calls on the running game is one its web build exports,
// and every function the build exports for the page is one the page calls.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { test } from 'node:test';

const HUIS = new URL('../../../', import.meta.url);
const lees = (pad) => readFileSync(new URL(pad, HUIS), 'utf8');

// What the page's modules ask of `Module`: its functions (`_lw_rijen`) and runtime methods (`FS`).
function gevraagd() {
  const functies = new Set();
  const methoden = new Set();
  for (const module of readdirSync(new URL('web/', HUIS)).filter((naam) => naam.endsWith('.js'))) {
    for (const [, naam] of lees(`web/${module}`).matchAll(/\bModule\.(_?[A-Za-z]\w*)/g)) {
      if (naam.startsWith('_')) functies.add(naam);
      else if (naam !== 'lw') methoden.add(naam); // Module.lw is the page's own (apparaat.js)
    }
  }
  return { functies, methoden };
}

// What the web build exports: the functions kept alive in the web device's folder, and those and
// the runtime methods its link options name (beside the entry's main).
function uitgevoerd() {
  const functies = new Set();
  for (const bron of readdirSync(new URL('console/web/', HUIS)).filter((naam) =>
    naam.endsWith('.cpp'),
  )) {
    for (const [, naam] of lees(`console/web/${bron}`).matchAll(
      /EMSCRIPTEN_KEEPALIVE\s[^(;{]*?\b(\w+)\s*\(/g,
    )) {
      functies.add(`_${naam}`);
    }
  }
  const opties = lees('web/web.cmake');
  const lijst = (optie) => (opties.match(new RegExp(`-s${optie}=(\\S+)`))?.[1] ?? '').split(',');
  const gelinkt = lijst('EXPORTED_FUNCTIONS').filter((naam) => naam !== '_main');
  return { functies, gelinkt, methoden: new Set(lijst('EXPORTED_RUNTIME_METHODS')) };
}

test('every function the page calls on the game is one the web build exports, and back', () => {
  const { functies: gevraagdeFuncties } = gevraagd();
  const { functies, gelinkt } = uitgevoerd();
  assert.ok(functies.size > 0 && gelinkt.length > 0, 'the exports found');
  const alle = new Set([...functies, ...gelinkt]);
  assert.deepEqual([...gevraagdeFuncties].sort(), [...alle].sort());
});

test("a function the link options export is defined in the page's entry, with C linkage", () => {
  const { gelinkt } = uitgevoerd();
  const ingang = lees('app/web_main.cpp');
  const begin = ingang.indexOf('extern "C" {');
  assert.ok(begin >= 0, 'the entry has a block with C linkage');
  const blok = ingang.slice(begin, ingang.indexOf('\nint main('));
  for (const naam of gelinkt) {
    assert.match(blok, new RegExp(`\\b${naam.slice(1)}\\s*\\([^)]*\\)\\s*\\{`), naam);
  }
});

test('every runtime method the page calls is one the web build exports', () => {
  const { methoden: gevraagdeMethoden } = gevraagd();
  const { methoden } = uitgevoerd();
  assert.ok(gevraagdeMethoden.size > 0, 'the methods asked found');
  for (const methode of gevraagdeMethoden) assert.ok(methoden.has(methode), `Module.${methode}`);
});
