// The page shell: reads the switches ("?mono", "?stil", "?aanraak"; the page shows them from its
// first paint), ties the clock, screen, its text for a screen reader, keys, sound and storage to
// the game's web device, starts the game with its loading shown, and registers the service worker.
/* global LandwijzerModule */
import { maakGeluid } from './geluid.js';
import { maakKlok } from './klok.js';
import { bewaarAls, maakOpslag } from './opslag.js';
import { LETTERTYPE, maakScherm } from './scherm.js';
import { maakSpiegel } from './spiegel.js';
import { maakToetsen } from './toetsen.js';
import { maakVolscherm } from './volscherm.js';
import { maakVoortgang } from './voortgang.js';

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

function knoppen(toetsen) {
  const geluidKnop = $('geluid');
  const geluidTonen = () => {
    geluidKnop.textContent = geluid.aan ? 'Geluid: aan' : 'Geluid: uit';
    geluidKnop.setAttribute('aria-pressed', String(geluid.aan));
  };
  geluidKnop.addEventListener('click', () => {
    geluid.zet(!geluid.aan);
    geluidTonen();
  });
  $('downloaden').addEventListener('click', () => bewaarAls(opslag.bytes(), 'LANDWIJ.HS'));
  const vervangen = opslag.vervangen();
  $('vervangenScores').hidden = vervangen === null;
  $('vervangenScores').addEventListener('click', () =>
    bewaarAls(vervangen, 'LANDWIJ-vervangen.HS'),
  );
  $('laden').addEventListener('click', () => $('bestand').click());
  $('bestand').addEventListener('change', () => {
    const [bestand] = $('bestand').files;
    if (bestand) opslag.laad(bestand);
  });
  $('opnieuw').addEventListener('click', () => location.reload());
  $('einde').addEventListener('keydown', (gebeurtenis) => {
    if (gebeurtenis.key === 'Tab') gebeurtenis.preventDefault();
  });

  // The touch keys: shown on a touch screen or with "?aanraak" (from the first paint), and by
  // their own switch.
  const aanraak = $('aanraaktoetsen');
  $('toetsenknop').addEventListener('click', () => {
    aanraak.hidden = !aanraak.hidden;
    passen();
  });
  aanraak.addEventListener('pointerdown', (gebeurtenis) => {
    const knop = gebeurtenis.target.closest('button[data-toets]');
    if (!knop) return;
    gebeurtenis.preventDefault();
    toetsen.druk(knop.dataset.toets);
  });
  // A screen reader's double tap may come as a click alone, with no pointer before it.
  aanraak.addEventListener('click', (gebeurtenis) => {
    const knop = gebeurtenis.target.closest('button[data-toets]');
    if (knop && gebeurtenis.detail === 0) toetsen.druk(knop.dataset.toets);
  });
  // A button clicked or tapped gives the focus back to the game's screen, so its keys go to the
  // game again; one pressed with Space or Enter keeps it, for the next button.
  for (const knop of document.querySelectorAll('#balk button')) {
    knop.addEventListener('click', (gebeurtenis) => {
      if (gebeurtenis.detail > 0) $('beeld').focus();
    });
  }
  maakVolscherm($('volscherm'));
}

let scherm = null;
function passen() {
  const ruimte = $('ruimte');
  scherm?.maatNemen(ruimte.clientWidth, ruimte.clientHeight);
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
  const spiegel = maakSpiegel($('tekst'), { unicode });
  const toetsen = maakToetsen({ spel: spelToetsen(Module), wek: klok.wek, scherm: $('beeld') });
  lw.scherm = {
    toon(cellen, rij, kolom, zichtbaar) {
      scherm.toon(cellen, rij, kolom, zichtbaar);
      spiegel.toon(cellen);
    },
  };
  lw.toetsen = toetsen;
  $('beeld').focus();
  knoppen(toetsen);
  new ResizeObserver(passen).observe($('ruimte'));
  passen();
  lettertype.then((gelukt) => scherm.lettertypeGeladen(gelukt));
  voortgang.klaar();
  gestart();
  // For the page's checks in a browser: what the screen shows, as tmux shows a terminal, and the
  // key code the page makes of a keydown's fields.
  window.landwijzer = {
    rijen: scherm.rijen,
    cel: scherm.cel,
    cursor: scherm.cursor,
    laatsteBeeld: scherm.laatsteBeeld,
    beelden: scherm.beelden,
    nu: klok.nu,
    toetsCode: toetsen.code,
  };
}

LandwijzerModule({
  lw,
  instantiateWasm: voortgang.wasm,
  preRun: [(Module) => opslag.inHetBestand(Module.FS)],
  onRuntimeInitialized() {
    start(this);
  },
});

// A new build's service worker takes over once this page has all its files (the game runs), so
// it never mixes two builds; the next load is the new build. Without a worker the page still
// plays, only not offline.
async function werker() {
  const registratie = await navigator.serviceWorker.register('sw.js');
  await alleBestanden;
  const overnemen = () => registratie.waiting?.postMessage('overnemen');
  const volg = (nieuw) =>
    nieuw?.addEventListener('statechange', () => {
      if (nieuw.state === 'installed') overnemen();
    });
  overnemen();
  volg(registratie.installing);
  registratie.addEventListener('updatefound', () => volg(registratie.installing));
}

if ('serviceWorker' in navigator) {
  window.addEventListener('load', () =>
    werker().catch((fout) => console.warn('service worker:', fout)),
  );
}
