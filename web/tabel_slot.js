// The lock on the table over every window and tab of this browser (Web Locks): the game's read,
// merge and write of LANDWIJ.HS under it are one step, as under a file's lock on one disk. A
// page whose browser has no Web Locks (an insecure context) takes none, as before.

const NAAM = 'landwijzer/LANDWIJ.HS';

// `locks` the browser's LockManager, or undefined.
export function maakTabelSlot(locks = globalThis.navigator?.locks) {
  let loslaten = null; // ends the lock's hold, while this page has it

  return {
    // One try without waiting: true when the lock is this page's now.
    neem() {
      if (!locks) return Promise.resolve(true);
      return new Promise((genomen, fout) => {
        locks
          .request(NAAM, { ifAvailable: true }, (slot) => {
            if (!slot) {
              genomen(false);
              return undefined;
            }
            genomen(true);
            return new Promise((klaar) => {
              loslaten = klaar;
            });
          })
          .catch(fout);
      });
    },
    laatLos() {
      loslaten?.();
      loslaten = null;
    },
  };
}
