// The page's wiring: reads the switches ("?mono", "?stil", "?tijd=2"; the page shows them from
// its first paint), ties the clock, screen, its text for a screen reader, keys, sound and storage
// to the game's web device, starts the game with its loading shown, and then the buttons, the
// touch keys, the probe for the page's checks and the service worker.
/* global LandwijzerModule */
import { maakAanraak } from './aanraak.js';
import { zetDraaien } from './draaien.js';
import { maakGeluid } from './geluid.js';
import { maakKlok } from './klok.js';
import { maakKnoppen } from './knoppen.js';
import { maakMeerTijd } from './meer_tijd.js';
import { maakMenu } from './menu.js';
import { maakNaamveld } from './naamveld.js';
import { maakOpslag } from './opslag.js';
import { zetProef } from './proef.js';
import { LETTERTYPE, maakScherm } from './scherm.js';
import { maakSpiegel } from './spiegel.js';
import { maakToetsen } from './toetsen.js';
import { maakVoortgang } from './voortgang.js';
import { registreerWerker } from './werker.js';

const schakelaars = new URLSearchParams(location.search);
const $ = (id) => document.getElementById(id);

function meld(tekst) {
  $('melding').textContent = tekst;
}

const klok = maakKlok();
const voortgang = maakVoortgang($('voortgang'));
// The question before a loaded file replaces the table comes with its own script, when asked.
const opslag = maakOpslag({
  meld,
  vraag: async (vraag) => (await import('./vervangen.js')).vraagVervangen({ ...vraag, unicode }),
});
const geluid = maakGeluid({ klok, aan: !schakelaars.has('stil') });
// Whether the font came; a font that cannot be had is no fault of the page's.
const lettertype = document.fonts.load(`16px "${LETTERTYPE}"`).then(
  (gezichten) => gezichten.length > 0,
  () => false,
);

// The game's wait also keeps the high-score file: every write is followed by a wait.
const wachtMetOpslag = (tot) => {
  opslag.bijwerken();
  return klok.wacht(tot);
};

const lw = {
  mono: schakelaars.has('mono'),
  klok: { nu: klok.nu, wacht: wachtMetOpslag },
  geluid,
  // The end notice: the rest of the page out of reach, its one button in the focus, so Tab stays
  // on it and Enter plays again.
  einde() {
    opslag.bijwerken();
    for (const deel of ['balk', 'spel']) $(deel).inert = true;
    $('einde').hidden = false;
    $('opnieuw').focus();
  },
};

let scherm = null;
// The screen fitted to its room, and the suggestion to turn a phone whose rows come out small.
function passen() {
  const ruimte = $('ruimte');
  if (!scherm) return;
  scherm.maatNemen(ruimte.clientWidth, ruimte.clientHeight);
  zetDraaien($('draaien'), {
    rijHoogte: $('scherm').height / 25 / (window.devicePixelRatio || 1),
    aanraak: !$('aanraaktoetsen').hidden,
  });
}

let unicode = []; // CP437 to Unicode, from the game once it runs
let gestart;
const alleBestanden = new Promise((klaar) => {
  gestart = klaar;
});

// The key codes as the game makes them (toetsen.js): the keys with a name of their own read
// once, the others asked for as they come.
function spelToetsen(Module) {
  const namen = new Map();
  for (let i = 0, naam; (naam = Module._lw_toetsnaam(i)) !== 0; ++i) {
    namen.set(Module.UTF8ToString(naam), Module._lw_toetsnaamcode(i));
  }
  return {
    naam: (naam) => namen.get(naam) ?? -1,
    alt: (teken) => Module._lw_alt(teken),
    teken: (punt) => Module._lw_teken(punt),
  };
}

function start(Module) {
  unicode = Array.from({ length: 256 }, (_, code) =>
    String.fromCodePoint(Module._lw_unicode(code)),
  );
  scherm = maakScherm($('scherm'), { unicode, mono: lw.mono });
  const spiegel = maakSpiegel($('tekst'), {
    unicode,
    gezegd: $('gezegd'),
    spelers: () => Module._lw_aantal_spelers(),
  });
  const toetsen = maakToetsen({ spel: spelToetsen(Module), wek: klok.wek, scherm: $('beeld') });
  const naamveld = maakNaamveld({
    veld: $('naamveld'),
    beeld: $('beeld'),
    toetsen,
    aanraak: () => !$('aanraaktoetsen').hidden,
  });
  lw.scherm = {
    toon(cellen, rij, kolom, zichtbaar) {
      scherm.toon(cellen, rij, kolom, zichtbaar);
      spiegel.toon(cellen);
      naamveld.toon(cellen, rij, kolom, zichtbaar);
    },
  };
  lw.toetsen = toetsen;
  // The screen shows once the loading has gone; only then can it take the focus.
  voortgang.klaar();
  $('beeld').focus();
  maakAanraak({ paneel: $('aanraaktoetsen'), knop: $('toetsenknop'), toetsen, passen });
  maakKnoppen({ geluid, opslag, beeld: $('beeld') });
  maakMenu({ balk: $('balk'), knop: $('menu') });
  maakMeerTijd({ zet: (maal) => Module._lw_meer_tijd(maal), schakelaars });
  // Less motion when the system asks for it, also when that changes while the page is open.
  const minder = matchMedia('(prefers-reduced-motion: reduce)');
  const beweging = () => Module._lw_minder_beweging(minder.matches ? 1 : 0);
  minder.addEventListener('change', beweging);
  beweging();
  new ResizeObserver(passen).observe($('ruimte'));
  passen();
  lettertype.then((gelukt) => scherm.lettertypeGeladen(gelukt));
  gestart();
  zetProef({ scherm, klok, toetsen });
}

LandwijzerModule({
  lw,
  instantiateWasm: voortgang.wasm,
  preRun: [(Module) => opslag.inHetBestand(Module.FS)],
  onRuntimeInitialized() {
    start(this);
  },
});

registreerWerker(alleBestanden);
