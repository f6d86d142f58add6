// The page's wiring: reads the switches ("?mono", "?stil", "?tijd=2") and shows them at once,
// ties the clock, screen, its text for a screen reader, keys, sound and storage
// to the game's web device, starts the game with its loading shown, and then the buttons, the
// touch keys, the probe for the page's checks and the service worker.
/* global LandwijzerModule */
import { maakAanraak } from './aanraak.js';
import { maakApparaat } from './apparaat.js';
import { zetDraaien } from './draaien.js';
import { $ } from './element.js';
import { maakGeluid } from './geluid.js';
import { maakKlas } from './klas.js';
import { maakKlok } from './klok.js';
import { maakKnoppen } from './knoppen.js';
import { maakMeerTijd } from './meer_tijd.js';
import { maakMenu } from './menu.js';
import { maakNaamveld } from './naamveld.js';
import { maakOpslag } from './opslag.js';
import { maakProef } from './proef.js';
import { toonSchakelaars } from './schakelaars.js';
import { LETTERTYPE, maakScherm } from './scherm.js';
import { leesSpel } from './spel.js';
import { maakSpiegel } from './spiegel.js';
import { maakToetsen } from './toetsen.js';
import { maakVraagToetsen } from './vraagtoetsen.js';
import { maakVoortgang } from './voortgang.js';
import { registreerWerker } from './werker.js';

const schakelaars = new URLSearchParams(location.search);
const mono = schakelaars.has('mono');
// The page under its first note is shown by the style, and by this where the style could not
// be had: unstyled, but it plays.
$('pagina').hidden = false;
toonSchakelaars(schakelaars);
let spel = null; // what the page asks of the game (spel.js), once it runs

function meld(tekst) {
  $('melding').textContent = tekst;
}

// The game's screen has the focus from the first, while the game still loads: a screen reader
// that finds it there when the page is loaded types into it, rather than reading out the page.
$('beeld').focus();
const klok = maakKlok(window);
const voortgang = maakVoortgang($('voortgang'));
// The question before a loaded file replaces the table comes with its own script, when asked.
const opslag = maakOpslag({
  meld,
  vraag: async (vraag) =>
    (await import('./vervangen.js')).vraagVervangen({ ...vraag, unicode: spel.unicode }),
});
// A class's page keeps the class's table, not the browser's own.
const klas = schakelaars.has('klas')
  ? maakKlas({ code: schakelaars.get('klas'), meld, naam: $('naam'), venster: window })
  : null;
const geluid = maakGeluid({ klok, aan: !schakelaars.has('stil'), venster: window });
// Whether the font came; a font that cannot be had is no fault of the page's.
const lettertype = document.fonts.load(`16px "${LETTERTYPE}"`).then(
  (gezichten) => gezichten.length > 0,
  () => false,
);

// The end notice: the rest of the page out of reach, its one button in the focus, so Tab stays on
// it and Enter plays again.
function einde() {
  for (const deel of ['balk', 'spel']) $(deel).inert = true;
  $('einde').hidden = false;
  $('opnieuw').focus();
}

let scherm = null;
// The screen fitted to its room, and the suggestion to turn a phone whose rows come out small.
function passen() {
  const ruimte = $('ruimte');
  if (!scherm) return;
  scherm.maatNemen(ruimte.clientWidth, ruimte.clientHeight);
  zetDraaien($('draaien'), {
    rijHoogte: $('scherm').height / spel.rijen / (window.devicePixelRatio || 1),
    aanraak: !$('aanraaktoetsen').hidden,
  });
}

let gestart;
const alleBestanden = new Promise((klaar) => {
  gestart = klaar;
});

function start(Module) {
  spel = leesSpel(Module);
  const maat = { rijen: spel.rijen, kolommen: spel.kolommen };
  scherm = maakScherm($('scherm'), { unicode: spel.unicode, mono, ...maat });
  const spiegel = maakSpiegel($('tekst'), {
    unicode: spel.unicode,
    gezegd: $('gezegd'),
    spelers: spel.spelers,
    ...maat,
  });
  const toetsen = maakToetsen({
    spel: spel.toetsen,
    wek: klok.wek,
    scherm: $('beeld'),
    venster: window,
  });
  const naamveld = maakNaamveld({
    veld: $('naamveld'),
    beeld: $('beeld'),
    toetsen,
    aanraak: () => !$('aanraaktoetsen').hidden,
    kolommen: spel.kolommen,
  });
  Module.lw = maakApparaat({
    klok,
    opslag,
    schermen: [
      scherm,
      spiegel,
      naamveld,
      maakVraagToetsen({ paneel: $('aanraaktoetsen'), kolommen: spel.kolommen, passen }),
    ],
    toetsen,
    geluid,
    mono,
    einde,
  });
  if (klas) Module.lw.klas = klas;
  voortgang.klaar();
  maakAanraak({ paneel: $('aanraaktoetsen'), knop: $('toetsenknop'), toetsen, passen });
  maakKnoppen({ geluid, opslag, beeld: $('beeld') });
  // A class's table is kept by its server (the teacher downloads it there), not in this browser.
  if (klas) for (const knop of ['downloaden', 'laden']) $(knop).hidden = true;
  maakMenu({ balk: $('balk'), knop: $('menu') });
  maakMeerTijd({ zet: spel.meerTijd, schakelaars });
  // Less motion when the system asks for it, also when that changes while the page is open.
  const minder = matchMedia('(prefers-reduced-motion: reduce)');
  const beweging = () => spel.minderBeweging(minder.matches);
  minder.addEventListener('change', beweging);
  beweging();
  new ResizeObserver(passen).observe($('ruimte'));
  passen();
  lettertype.then((gelukt) => scherm.lettertypeGeladen(gelukt));
  gestart();
  window.landwijzer = maakProef({ scherm, klok, toetsen, unicode: spel.unicode, ...maat });
}

LandwijzerModule({
  instantiateWasm: voortgang.wasm,
  preRun: [(Module) => (klas ? klas.inHetBestand(Module) : opslag.inHetBestand(Module.FS))],
  onRuntimeInitialized() {
    start(this);
  },
});

registreerWerker(alleBestanden, $('zonderHttps'));
