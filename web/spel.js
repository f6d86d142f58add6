// What the page asks of the game once it runs (the exports of its web build), so that it
// restates none of it: the screen's size in cells, the code page, the key codes as the terminal's
// decoder makes them, and the switches that reach the game.

// `Module` is the running game.
export function leesSpel(Module) {
  // The keys with a name of their own read once, the others asked for as they come.
  const namen = new Map();
  for (let i = 0, naam; (naam = Module._lw_toetsnaam(i)) !== 0; ++i) {
    namen.set(Module.UTF8ToString(naam), Module._lw_toetsnaamcode(i));
  }
  return {
    rijen: Module._lw_rijen(),
    kolommen: Module._lw_kolommen(),
    // CP437 to Unicode.
    unicode: Array.from({ length: 256 }, (_, code) =>
      String.fromCodePoint(Module._lw_unicode(code)),
    ),
    // The key codes as toetsen.js takes them.
    toetsen: {
      naam: (naam) => namen.get(naam) ?? -1,
      alt: (teken) => Module._lw_alt(teken),
      teken: (punt) => Module._lw_teken(punt),
    },
    // The players of the game being played.
    spelers: () => Module._lw_aantal_spelers(),
    // Each answer's time times `maal`, from the next question on.
    meerTijd: (maal) => Module._lw_meer_tijd(maal),
    // Less motion, as the system asks.
    minderBeweging: (minder) => Module._lw_minder_beweging(minder ? 1 : 0),
  };
}
