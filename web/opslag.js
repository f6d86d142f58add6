// LANDWIJ.HS in the browser: the game reads and writes the file as on disk (emscripten's file
// system in memory). Its lock is the table's lock over every window of the browser (tabel_slot.js):
// taking it puts the table as the browser keeps it into the file, so the game reads and merges
// the rows that other windows entered; letting go keeps what the game wrote, on disk
// (bewaarplaats.js) and in localStorage as pages of earlier builds keep it, before the game goes
// on. Where the storage is full, the table waits and is kept at the next chance, and the bar says
// so. Buttons download the file and load one; a loaded file replaces the kept table only when
// the player says so, and the table it replaced stays to be downloaded. Storage that fails is
// said with its cause.
import { openBewaarplaats } from './bewaarplaats.js';
import { invoegen } from './invoegen.js';
import { MAAT, NAAM_LENGTE, RECORD } from './record.js';
import { maakTabelSlot } from './tabel_slot.js';

export { NAAM_LENGTE };

const SLEUTEL = 'landwijzer/LANDWIJ.HS';
const VERVANGEN = 'landwijzer/LANDWIJ.HS.vervangen'; // the table a loaded file replaced
const PROEF = 'landwijzer/proef';
const BERICHT = 'landwijzer/bericht';
const GROOTSTE = 65536; // a file larger than this is no LANDWIJ.HS of any sort
const OPNIEUW = 2000; // ms between two tries to keep a table that waits

const naarTekst = (bytes) => Array.from(bytes, (b) => String.fromCharCode(b)).join('');
const naarBytes = (tekst) => Uint8Array.from(tekst, (c) => c.charCodeAt(0) & 0xff);

// A file the browser saves, as the player names it.
export function bewaarAls(bytes, naam) {
  const koppeling = document.createElement('a');
  koppeling.href = URL.createObjectURL(new Blob([bytes]));
  koppeling.download = naam;
  koppeling.click();
  URL.revokeObjectURL(koppeling.href);
}

// Why the browser refused, in words: a full quota is not a browser that keeps nothing.
function oorzaak(fout) {
  if (fout?.name === 'QuotaExceededError')
    return `de opslag van deze browser voor deze pagina is vol (${fout.name})`;
  if (fout?.name === 'SecurityError')
    return `de browser staat deze pagina geen opslag toe (${fout.name})`;
  return `de browser weigert (${fout?.name ?? fout})`;
}

// The played rows of a table (a row never played is a name of NUL bytes and 0), as the game reads
// them: the name in CP437 without its filling blanks, the score least significant byte first.
export function rijenVan(bytes, unicode) {
  const rijen = [];
  for (let begin = 0; begin + RECORD <= Math.min(bytes.length, MAAT); begin += RECORD) {
    const record = bytes.subarray(begin, begin + RECORD);
    const score = new DataView(record.buffer, record.byteOffset + NAAM_LENGTE, 4).getInt32(0, true);
    const naamBytes = record.subarray(0, NAAM_LENGTE);
    if (score === 0 && naamBytes.every((b) => b === 0)) continue;
    const naam = Array.from(naamBytes, (b) => unicode[b])
      .join('')
      .replace(/[\s\0]+$/, '');
    rijen.push({ naam, score });
  }
  return rijen;
}

// The table as the browser keeps it, as text: IndexedDB's, unless localStorage holds another than
// the one kept beside it there (a page of an earlier build wrote it, or it is all there is: it
// moves over at the next write). Null for none.
async function huidigeTabel(plaats) {
  const opgeslagen = localStorage.getItem(SLEUTEL);
  const record = await plaats?.lees().catch(() => undefined);
  if (!record || (opgeslagen !== null && opgeslagen !== record.spiegel)) return opgeslagen;
  return record.tabel;
}

// Keeps `tabel`: localStorage for the pages of earlier builds (a full one is passed over), then
// on disk. Throws when the table did not reach the disk (or, without IndexedDB, localStorage).
async function bewaren(plaats, tabel) {
  let fout = null;
  try {
    localStorage.setItem(SLEUTEL, tabel);
  } catch (oorzaak) {
    fout = oorzaak;
  }
  if (plaats) await plaats.schrijf({ tabel, spiegel: localStorage.getItem(SLEUTEL) });
  else if (fout) throw fout;
}

// `vraag({ naam, bericht, bytes })` asks whether a loaded file may replace the kept bytes and
// gives a promise of the answer.
export function maakOpslag({ meld, vraag }) {
  let fs = null;
  let pad = '';
  let plaats = null; // the store on disk (bewaarplaats.js), once open; null without IndexedDB
  let wachtend = null; // a table not kept yet: { basis, tabel }, basis what it was made from
  let vervangen = null; // the table a loaded file replaced, kept to be downloaded
  const slot = maakTabelSlot();
  const bewaarplaats = openBewaarplaats().then((geopend) => {
    plaats = geopend;
  });

  const inDeFile = (tekst) => fs.writeFile(pad, naarBytes(tekst ?? ''));

  let gelezen = null; // the kept table as read under the lock, while this page holds it
  let timer = null; // the next try for a table that waits

  // The next try after a while, once.
  function later() {
    timer ??= setTimeout(() => {
      timer = null;
      opnieuw();
    }, OPNIEUW);
  }

  // Keeps `tabel` (made from the kept table `basis`) under the lock, with what was kept meanwhile;
  // else it waits, the bar says so, and the next try comes after a while.
  async function houden(basis, tabel) {
    const huidig = (await huidigeTabel(plaats)) ?? '';
    const nieuw = huidig === basis ? tabel : invoegen(huidig, basis, tabel);
    try {
      await bewaren(plaats, nieuw);
    } catch (fout) {
      // Made from the table as it reads now: localStorage may have taken it while the disk did not.
      wachtend = { basis: (await huidigeTabel(plaats)) ?? '', tabel: nieuw };
      meld(
        `De nieuwe hoogste scores wachten om bewaard te worden: ${oorzaak(fout)}. De pagina probeert het zo weer.`,
      );
      later();
      return;
    }
    if (wachtend) meld('De wachtende hoogste scores zijn nu bewaard.');
    wachtend = null;
  }

  // A try for a table that waits, when neither the game nor another window holds the lock.
  async function opnieuw() {
    if (!wachtend) return;
    if (gelezen !== null || !(await slot.neem())) {
      later();
      return;
    }
    try {
      await houden(wachtend.basis, wachtend.tabel);
    } finally {
      slot.laatLos();
    }
  }

  return {
    // Before the game starts: the kept bytes into the file. Without storage to read the file
    // cannot be written, and the game says so itself, as of a write-protected disk. Storage that
    // reads but takes nothing new (a full quota) gives the game its table; the bar says that
    // new rows are not kept.
    inHetBestand(FS) {
      fs = FS;
      pad = `${FS.cwd()}/LANDWIJ.HS`;
      let opgeslagen;
      try {
        opgeslagen = localStorage.getItem(SLEUTEL);
      } catch (fout) {
        FS.writeFile(pad, new Uint8Array(0));
        FS.chmod(pad, 0o444);
        fs = null; // nothing to keep, nowhere to keep it
        meld(
          `Deze browser bewaart niets voor deze pagina: ${oorzaak(fout)}. De hoogste scores blijven niet bewaard.`,
        );
        return;
      }
      if (opgeslagen !== null) FS.writeFile(pad, naarBytes(opgeslagen));
      // Another window's table comes into the file at once, for a download; the game itself reads
      // the kept one under the lock.
      window.addEventListener('storage', (e) => {
        if (e.storageArea !== localStorage || e.key !== SLEUTEL || e.newValue === null) return;
        if (gelezen === null) inDeFile(e.newValue);
      });
      const bericht = sessionStorage.getItem(BERICHT);
      if (bericht) {
        sessionStorage.removeItem(BERICHT);
        meld(bericht);
      }
      vervangen = localStorage.getItem(VERVANGEN);
      // Room for a whole table, or the game's new rows would be lost at their first write.
      try {
        localStorage.setItem(PROEF, ' '.repeat(MAAT));
        localStorage.removeItem(PROEF);
      } catch (fout) {
        meld(
          `Nieuwe hoogste scores kunnen niet bewaard worden: ${oorzaak(fout)}. De bewaarde tabel blijft zoals hij is.`,
        );
      }
    },
    // The game takes the file's lock: true once it is this page's, with the kept table in the
    // file (a table of this page that waits to be kept is in it, with what others kept since).
    async neem() {
      if (!fs) return true;
      await bewaarplaats;
      if (!(await slot.neem())) return false;
      gelezen = (await huidigeTabel(plaats)) ?? '';
      const binnen = wachtend ? invoegen(gelezen, wachtend.basis, wachtend.tabel) : gelezen;
      if (binnen !== naarTekst(this.bytes())) inDeFile(binnen);
      if (wachtend) wachtend = { basis: gelezen, tabel: binnen };
      return true;
    },
    // The game lets go of the file's lock: what it wrote is kept before the lock goes.
    async laatLos() {
      if (gelezen === null) return;
      const tabel = naarTekst(this.bytes());
      try {
        if (tabel !== gelezen || wachtend) await houden(gelezen, tabel);
      } finally {
        gelezen = null;
        slot.laatLos();
      }
    },
    // The file as the game has it now.
    bytes() {
      try {
        return fs.readFile(pad);
      } catch {
        return new Uint8Array(0);
      }
    },
    // The table a loaded file replaced, or null.
    vervangen: () => (vervangen === null ? null : naarBytes(vervangen)),
    // A file chosen by the player becomes LANDWIJ.HS once the player says so, when it would
    // replace a table; the page starts afresh to read it, as the game reads its file at start-up.
    // Any bytes do: the game reads them as it would from disk.
    async laad(bestand) {
      if (bestand.size > GROOTSTE) {
        meld(
          `${bestand.name} is ${bestand.size} bytes: dat is geen LANDWIJ.HS. Er is niets veranderd.`,
        );
        return;
      }
      const bytes = new Uint8Array(await bestand.arrayBuffer());
      let bericht = `${bestand.name} is geladen als LANDWIJ.HS.`;
      if (bytes.length < MAAT) {
        bericht += ` Het is ${bytes.length} bytes in plaats van ${MAAT}: wat ontbreekt telt als lege rijen.`;
      } else if (bytes.length > MAAT) {
        bericht += ` Het is ${bytes.length} bytes: de eerste ${MAAT} zijn de tabel, de rest blijft zoals het is.`;
      }
      const oud = this.bytes();
      if (oud.length && !(await vraag({ naam: bestand.name, bericht, bytes: oud }))) {
        meld(`${bestand.name} is niet geladen. Er is niets veranderd.`);
        return;
      }
      // The note for after the reload first and the file itself last: what fails leaves the
      // kept table as it was.
      try {
        sessionStorage.setItem(
          BERICHT,
          oud.length ? `${bericht} De vervangen tabel is te downloaden.` : bericht,
        );
        if (oud.length) localStorage.setItem(VERVANGEN, naarTekst(oud));
        localStorage.setItem(SLEUTEL, naarTekst(bytes));
      } catch (fout) {
        sessionStorage.removeItem(BERICHT);
        meld(`${bestand.name} kon niet bewaard worden: ${oorzaak(fout)}. Er is niets veranderd.`);
        return;
      }
      location.reload();
    },
  };
}
