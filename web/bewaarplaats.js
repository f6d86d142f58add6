// The table where the browser keeps it through a power cut: IndexedDB, each write committed with
// strict durability (the browser answers only once its bytes are on disk) and read back. One
// record: the table's bytes as text, with what localStorage held after the same write (`spiegel`),
// so that a table put there by a page of an earlier build, which knows localStorage alone, can be
// told from one this page wrote.

const DATABANK = 'landwijzer';
const WINKEL = 'tabel';
const SLEUTEL = 'LANDWIJ.HS';

const alsBelofte = (verzoek) =>
  new Promise((klaar, fout) => {
    verzoek.onsuccess = () => klaar(verzoek.result);
    verzoek.onerror = () => fout(verzoek.error);
  });

// The committed end of a transaction (or its error: a full disk is said at the commit).
const afgerond = (transactie) =>
  new Promise((klaar, fout) => {
    transactie.oncomplete = klaar;
    transactie.onerror = () => fout(transactie.error);
    transactie.onabort = () =>
      fout(transactie.error ?? new DOMException('afgebroken', 'AbortError'));
  });

// The store, or null where the browser has no IndexedDB for this page (then localStorage alone
// keeps the table, as before).
export async function openBewaarplaats(indexedDB = globalThis.indexedDB) {
  let db;
  try {
    const verzoek = indexedDB.open(DATABANK, 1);
    verzoek.onupgradeneeded = () => verzoek.result.createObjectStore(WINKEL);
    db = await alsBelofte(verzoek);
  } catch {
    return null;
  }
  // The site's data cleared, or a later build's page that needs the store: it is theirs, and a
  // later try here fails as storage that fails.
  db.onversionchange = () => db.close();
  return {
    // The record { tabel, spiegel }, or undefined when none was written.
    async lees() {
      const transactie = db.transaction(WINKEL, 'readonly');
      return alsBelofte(transactie.objectStore(WINKEL).get(SLEUTEL));
    },
    // Writes `record` and reads it back; throws when it did not reach the disk whole.
    async schrijf(record) {
      const transactie = db.transaction(WINKEL, 'readwrite', { durability: 'strict' });
      transactie.objectStore(WINKEL).put(record, SLEUTEL);
      await afgerond(transactie);
      const terug = await this.lees();
      if (terug?.tabel !== record.tabel || terug?.spiegel !== record.spiegel) {
        throw new DOMException('de tabel las anders terug', 'DataError');
      }
    },
  };
}
