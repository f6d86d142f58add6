// The page shell: reads the switches ("?mono", "?stil", "?aanraak"), ties the clock, screen, its
// text for a screen reader, keys, sound and storage to the game's web device, starts the game and
// registers the service worker.
/* global LandwijzerModule */
import { maakGeluid } from './geluid.js';
import { maakKlok } from './klok.js';
import { maakOpslag } from './opslag.js';
import { LETTERTYPE, maakScherm } from './scherm.js';
import { maakSpiegel } from './spiegel.js';
import { maakToetsen } from './toetsen.js';
import { maakVolscherm } from './volscherm.js';

const schakelaars = new URLSearchParams(location.search);
const $ = (id) => document.getElementById(id);

function meld(tekst) {
  $('melding').textContent = tekst;
}

const klok = maakKlok();
const opslag = maakOpslag({ meld });
const geluid = maakGeluid({ klok, aan: !schakelaars.has('stil') });
const lettertype = document.fonts.load(`16px "${LETTERTYPE}"`);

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
  geluidTonen();
  geluidKnop.addEventListener('click', () => {
    geluid.zet(!geluid.aan);
    geluidTonen();
  });
  $('downloaden').addEventListener('click', () => {
    const koppeling = document.createElement('a');
    koppeling.href = URL.createObjectURL(new Blob([opslag.bytes()]));
    koppeling.download = 'LANDWIJ.HS';
    koppeling.click();
    URL.revokeObjectURL(koppeling.href);
  });
  $('laden').addEventListener('click', () => $('bestand').click());
  $('bestand').addEventListener('change', () => {
    const [bestand] = $('bestand').files;
    if (bestand) opslag.laad(bestand);
  });
  $('opnieuw').addEventListener('click', () => location.reload());
  $('einde').addEventListener('keydown', (gebeurtenis) => {
    if (gebeurtenis.key === 'Tab') gebeurtenis.preventDefault();
  });

  // The touch keys: shown on a touch screen or with "?aanraak", and by their own switch.
  const aanraak = $('aanraaktoetsen');
  aanraak.hidden = !(schakelaars.has('aanraak') || matchMedia('(pointer: coarse)').matches);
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

function start(Module) {
  const unicode = Array.from({ length: 256 }, (_, code) => String.fromCodePoint(Module._lw_unicode(code)));
  scherm = maakScherm($('scherm'), { unicode, mono: lw.mono });
  const spiegel = maakSpiegel($('tekst'), { unicode });
  const toetsen = maakToetsen({ naarCp437: (teken) => Module._lw_cp437(teken), wek: klok.wek,
    scherm: $('beeld') });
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
  lettertype.then(() => scherm.lettertypeGeladen(), () => scherm.lettertypeGeladen());
  // For the page's checks in a browser: what the screen shows, as tmux shows a terminal.
  window.landwijzer = {
    rijen: scherm.rijen,
    cel: scherm.cel,
    cursor: scherm.cursor,
    laatsteBeeld: scherm.laatsteBeeld,
    beelden: scherm.beelden,
    nu: klok.nu,
  };
}

LandwijzerModule({
  lw,
  preRun: [(Module) => opslag.inHetBestand(Module.FS)],
  onRuntimeInitialized() {
    start(this);
  },
});

if ('serviceWorker' in navigator) {
  window.addEventListener('load', () => navigator.serviceWorker.register('sw.js'));
}
