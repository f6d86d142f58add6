// LANDWIJ.HS in the browser: the game reads and writes the file as on disk (emscripten's file
// system in memory); its bytes, exactly as the game wrote them, are kept in localStorage and put
// back into the file before the next start. What another tab of the page keeps comes into the
// file at once, as another game's write comes to a shared disk: the game reads the file again
// when it enters its new rows, so neither tab's rows are lost. Buttons download the file and
// load one; a loaded file replaces the kept table only when the player says so, and the table it
// replaced stays to be downloaded. Storage that fails is said with its cause.

const SLEUTEL = 'landwijzer/LANDWIJ.HS';
const VERVANGEN = 'landwijzer/LANDWIJ.HS.vervangen'; // the table a loaded file replaced
const PROEF = 'landwijzer/proef';
const BERICHT = 'landwijzer/bericht';
const GROOTSTE = 65536; // a file larger than this is no LANDWIJ.HS of any sort
// A record of LANDWIJ.HS: a name of 15 bytes, then a score of 4. The page keeps the file's
// layout itself (the game's is in highscore/score_bestand.h, and a unit test holds the two
// together): the page looks at the file before the game runs.
export const NAAM_LENGTE = 15;
const RECORD = NAAM_LENGTE + 4;
const MAAT = 10 * RECORD; // the ten records the game writes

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

// `vraag({ naam, bericht, bytes })` asks whether a loaded file may replace the kept bytes and
// gives a promise of the answer.
export function maakOpslag({ meld, vraag }) {
  let fs = null;
  let pad = '';
  let bewaard = null; // the moment of the file's last write looked at, null for "look again"
  let gekend = null; // the bytes in localStorage as this tab last wrote or saw them
  let vervangen = null; // the table a loaded file replaced, kept to be downloaded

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
      bewaard = this.gewijzigd();
      gekend = opgeslagen;
      // Only another tab's writes come here; a table cleared with the site's data leaves ours.
      window.addEventListener('storage', (e) => {
        if (e.storageArea !== localStorage || e.key !== SLEUTEL || e.newValue === null) return;
        fs.writeFile(pad, naarBytes(e.newValue));
        gekend = e.newValue;
        bewaard = null;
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
    // The moment the game last wrote the file, or null without a file.
    gewijzigd() {
      try {
        return fs.stat(pad).mtime.getTime();
      } catch {
        return null;
      }
    },
    // Keeps the file when the game wrote it since; called whenever the game waits. The bytes are
    // compared too: a file put there from another tab is kept already, and the game may have
    // written it in the same millisecond.
    bijwerken() {
      if (!fs) return;
      const moment = this.gewijzigd();
      if (moment === null || moment === bewaard) return;
      bewaard = moment;
      const tekst = naarTekst(fs.readFile(pad));
      if (tekst === gekend) return;
      try {
        localStorage.setItem(SLEUTEL, tekst);
        gekend = tekst;
      } catch (fout) {
        meld(`De nieuwe hoogste scores konden niet bewaard worden: ${oorzaak(fout)}.`);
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
