// What keeps the game from starting where the page was opened, said in Dutch with what to do
// about it, before anything is fetched: a page from disk cannot fetch its files (only the one-file
// build, with the game inside it, plays there), and a host whose Content-Security-Policy forbids
// compiling WebAssembly cannot run the game at all, however often the page is loaded again.

export const VAN_SCHIJF =
  'LANDWIJZER heeft een webserver nodig: deze pagina is van schijf geopend. Start er een met ' +
  './build.sh web, of zet deze map op een webserver (elke statische host kan het). Van een ' +
  'schijf of stick speelt landwijzer.html, het hele spel in één bestand.';

export const BELEID =
  'Het spel kan hier niet starten: de website staat WebAssembly niet toe. De beheerder van de ' +
  "website moet 'wasm-unsafe-eval' toestaan in script-src van de Content-Security-Policy.";

export const ZONDER_WEBASSEMBLY =
  'Het spel kan hier niet starten: deze browser heeft WebAssembly uitgezet.';

// The least module there is: when even this cannot be compiled and instantiated, the policy
// forbids it (Chromium and Firefox refuse the compiling, WebKit the instance).
const LEEG = new Uint8Array([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00]);

function compileert() {
  try {
    return new WebAssembly.Instance(new WebAssembly.Module(LEEG)) instanceof WebAssembly.Instance;
  } catch {
    return false;
  }
}

// The text of what stands in the way of the game at `wasm` (its address) on the page at
// `locatie`, or null.
export function hindernis(locatie, wasm) {
  if (locatie.protocol === 'file:' && !wasm.startsWith('data:')) return VAN_SCHIJF;
  if (typeof WebAssembly !== 'object') return ZONDER_WEBASSEMBLY;
  return compileert() ? null : BELEID;
}
