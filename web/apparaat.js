// The page's half of the game's web device (console/web/web_apparaat.cpp): Module.lw, with every
// member the device calls, made here and nowhere else.

// `klok` the game's clock (klok.js), `opslag` the keeping of the high-score file (opslag.js),
// `schermen` what shows the game's cells (the screen, its text, the name field: each has
// toon(cellen, rij, kolom, zichtbaar)), `toetsen` the keys (toetsen.js), `geluid` the speaker
// (geluid.js), `mono` whether the display is monochrome, `einde()` the end notice.
export function maakApparaat({ klok, opslag, schermen, toetsen, geluid, mono, einde }) {
  return {
    mono,
    klok: {
      nu: () => klok.nu(),
      wacht: (tot) => klok.wacht(tot),
    },
    // The high-score file's lock, which brings the kept table in and keeps what was written.
    slot: {
      neem: () => opslag.neem(),
      laatLos: () => opslag.laatLos(),
    },
    toetsen: { geef: (buffer) => toetsen.geef(buffer) },
    // The game's cells (three bytes each: code, foreground, background) and its cursor.
    scherm: {
      toon(cellen, rij, kolom, zichtbaar) {
        for (const scherm of schermen) scherm.toon(cellen, rij, kolom, zichtbaar);
      },
    },
    geluid: {
      speel: (frequentie, begin, duur, klinkt) => geluid.speel(frequentie, begin, duur, klinkt),
    },
    // The program has ended: the notice.
    einde: () => einde(),
  };
}
