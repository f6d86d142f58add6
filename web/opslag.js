// LANDWIJ.HS in the browser: the game reads and writes the file as on disk (emscripten's file
// system in memory); its bytes, exactly as the game wrote them, are kept in localStorage and put
// back into the file before the next start. Buttons download the file and load one.

const SLEUTEL = 'landwijzer/LANDWIJ.HS';
const BERICHT = 'landwijzer/bericht';
const GROOTSTE = 65536;  // a file larger than this is no LANDWIJ.HS of any sort
const MAAT = 190;  // the ten records of 19 bytes the game writes

const naarTekst = (bytes) => Array.from(bytes, (b) => String.fromCharCode(b)).join('');
const naarBytes = (tekst) => Uint8Array.from(tekst, (c) => c.charCodeAt(0) & 0xff);

export function maakOpslag({ meld }) {
  let fs = null;
  let pad = '';
  let bewaard = null;  // the moment of the last write kept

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
    // Keeps the file when the game wrote it since; called whenever the game waits.
    bijwerken() {
      if (!fs) return;
      const moment = this.gewijzigd();
      if (moment === null || moment === bewaard) return;
      bewaard = moment;
      try {
        localStorage.setItem(SLEUTEL, naarTekst(fs.readFile(pad)));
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
