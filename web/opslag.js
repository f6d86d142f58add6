// LANDWIJ.HS in the browser: the game reads and writes the file as on disk (emscripten's file
// system in memory); its bytes, exactly as the game wrote them, are kept in localStorage and put
// back into the file before the next start. What another tab of the page keeps comes into the
// file at once, as another game's write comes to a shared disk: the game reads the file again
// when it enters its new rows, so neither tab's rows are lost. Buttons download the file and
// load one.

const SLEUTEL = 'landwijzer/LANDWIJ.HS';
const BERICHT = 'landwijzer/bericht';
const GROOTSTE = 65536;  // a file larger than this is no LANDWIJ.HS of any sort
const MAAT = 190;  // the ten records of 19 bytes the game writes

const naarTekst = (bytes) => Array.from(bytes, (b) => String.fromCharCode(b)).join('');
const naarBytes = (tekst) => Uint8Array.from(tekst, (c) => c.charCodeAt(0) & 0xff);

export function maakOpslag({ meld }) {
  let fs = null;
  let pad = '';
  let bewaard = null;  // the moment of the file's last write looked at, null for "look again"
  let gekend = null;  // the bytes in localStorage as this tab last wrote or saw them

  return {
    // Before the game starts: the kept bytes into the file. Without storage the file cannot be
    // written, and the game says so itself, as of a write-protected disk.
    inHetBestand(FS) {
      fs = FS;
      pad = `${FS.cwd()}/LANDWIJ.HS`;
      let opgeslagen;
      try {
        opgeslagen = localStorage.getItem(SLEUTEL);
        localStorage.setItem(SLEUTEL, opgeslagen ?? '');
        if (opgeslagen === null) localStorage.removeItem(SLEUTEL);
      } catch {
        FS.writeFile(pad, new Uint8Array(0));
        FS.chmod(pad, 0o444);
        fs = null;  // nothing to keep, nowhere to keep it
        meld('Deze browser bewaart niets voor deze pagina: de hoogste scores blijven niet bewaard.');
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
        meld(`De hoogste scores konden niet bewaard worden (${fout.name}).`);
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
    // A file chosen by the player becomes LANDWIJ.HS; the page starts afresh to read it, as the
    // game reads its file at start-up. Any bytes do: the game reads them as it would from disk.
    async laad(bestand) {
      if (bestand.size > GROOTSTE) {
        meld(`${bestand.name} is ${bestand.size} bytes: dat is geen LANDWIJ.HS. Er is niets veranderd.`);
        return;
      }
      const bytes = new Uint8Array(await bestand.arrayBuffer());
      try {
        localStorage.setItem(SLEUTEL, naarTekst(bytes));
      } catch (fout) {
        meld(`${bestand.name} kon niet bewaard worden (${fout.name}). Er is niets veranderd.`);
        return;
      }
      let bericht = `${bestand.name} is geladen als LANDWIJ.HS.`;
      if (bytes.length < MAAT) {
        bericht += ` Het is ${bytes.length} bytes in plaats van ${MAAT}: wat ontbreekt telt als lege rijen.`;
      } else if (bytes.length > MAAT) {
        bericht += ` Het is ${bytes.length} bytes: de eerste ${MAAT} zijn de tabel, de rest blijft zoals het is.`;
      }
      sessionStorage.setItem(BERICHT, bericht);
      location.reload();
    },
  };
}
