// The game's clock: milliseconds of performance.now() less the time the tab was hidden, so a
// hidden tab holds the game where it is, and the one wait of the game on this clock.

// `venster` the browser's window: its document (whether the tab is hidden), performance.now() and
// its timers.
export function maakKlok(venster) {
  const { document, performance } = venster;
  let stilSinds = document.hidden ? performance.now() : null; // hidden since, or null
  let verschoven = 0; // all the time the clock stood still before
  let wachtend = null; // the game's wait: { klaar, tot, timer }
  const bijStilstand = [];

  const nu = () => (stilSinds ?? performance.now()) - verschoven;

  function klaar() {
    const wacht = wachtend;
    wachtend = null;
    venster.clearTimeout(wacht.timer);
    wacht.klaar();
  }

  // The timer of the wait, on the game's clock; none while the clock stands still or without
  // a deadline (a key ends such a wait). The browser counts a timeout in whole milliseconds and
  // may fire up to one early: the wait ends only at its moment, else it is planned anew, so the
  // game wakes once per deadline and not a second time to find the moment still ahead.
  function plan() {
    const wacht = wachtend;
    if (!wacht || stilSinds !== null || wacht.tot === Infinity) return;
    wacht.timer = venster.setTimeout(
      () => {
        if (wachtend !== wacht) return;
        if (nu() >= wacht.tot) klaar();
        else plan();
      },
      Math.max(0, Math.ceil(wacht.tot - nu())),
    );
  }

  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      if (stilSinds === null) stilSinds = performance.now();
      if (wachtend) venster.clearTimeout(wachtend.timer);
    } else {
      if (stilSinds !== null) verschoven += performance.now() - stilSinds;
      stilSinds = null;
      plan();
    }
    for (const melder of bijStilstand) melder(document.hidden);
  });

  return {
    nu,
    // Resolves at the moment `tot` of the game's clock, or sooner when wek() is called.
    wacht(tot) {
      return new Promise((klaarMelder) => {
        wachtend = { klaar: klaarMelder, tot, timer: 0 };
        plan();
      });
    },
    // Input has come: the game looks at it now.
    wek() {
      if (wachtend) klaar();
    },
    // `melder(stil)` hears when the clock stops (the tab hidden) and goes on.
    bijStilstand(melder) {
      bijStilstand.push(melder);
    },
  };
}
