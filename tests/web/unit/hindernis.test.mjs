// What keeps the game from starting, under Node: from disk only the one-file build plays; a
// policy that forbids WebAssembly (stood in for by a WebAssembly that refuses, as each engine
// refuses: Chromium and Firefox the module, WebKit the instance) and a browser without it are said.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { hindernis } from '../../../web/hindernis.js';

const weigert = (wat) =>
  class {
    constructor() {
      throw new (wat === 'instance' ? WebAssembly.RuntimeError : WebAssembly.CompileError)(
        'refused by the policy',
      );
    }
  };

const GEVALLEN = [
  { wat: 'from a web server', adres: 'https:', wasm: 'landwijzer.wasm?1a2b3c4d', zegt: null },
  {
    wat: 'the site from disk',
    adres: 'file:',
    wasm: 'landwijzer.wasm?1a2b3c4d',
    zegt: /webserver nodig.*\.\/build\.sh web.*landwijzer\.html/,
  },
  {
    wat: 'the one-file build from disk',
    adres: 'file:',
    wasm: 'data:application/wasm;base64,AGFzbQEAAAA=',
    zegt: null,
  },
  {
    wat: 'a policy that refuses the module',
    adres: 'https:',
    wasm: 'landwijzer.wasm',
    weiger: 'module',
    zegt: /'wasm-unsafe-eval' toestaan in script-src/,
  },
  {
    wat: 'a policy that refuses the instance',
    adres: 'https:',
    wasm: 'landwijzer.wasm',
    weiger: 'instance',
    zegt: /'wasm-unsafe-eval' toestaan in script-src/,
  },
  {
    wat: 'no WebAssembly at all',
    adres: 'https:',
    wasm: 'landwijzer.wasm',
    weiger: 'alles',
    zegt: /browser heeft WebAssembly uitgezet/,
  },
];

// `doe()` with `eigenschap` of `ding` made `waarde`, and back after.
function met(ding, eigenschap, waarde, doe) {
  const eigen = Object.getOwnPropertyDescriptor(ding, eigenschap);
  Object.defineProperty(ding, eigenschap, { value: waarde, configurable: true, writable: true });
  try {
    return doe();
  } finally {
    Object.defineProperty(ding, eigenschap, eigen);
  }
}

const STANDIN = {
  module: [WebAssembly, 'Module', weigert('module')],
  instance: [WebAssembly, 'Instance', weigert('instance')],
  alles: [globalThis, 'WebAssembly', undefined],
};

for (const { wat, adres, wasm, weiger, zegt } of GEVALLEN) {
  test(`what stands in the way: ${wat}`, () => {
    const kijk = () => hindernis({ protocol: adres }, wasm);
    const reden = weiger ? met(...STANDIN[weiger], kijk) : kijk();
    if (zegt === null) assert.equal(reden, null);
    else assert.match(reden ?? '', zegt);
  });
}
