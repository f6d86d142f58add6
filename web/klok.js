// The game's clock: the milliseconds of performance.now(), which go on while the tab is hidden or
// the page is busy, as the PC's clock never stopped; and the one wait of the game on this clock.
// A hidden tab lets the game rest: no wait of it ends there, and each one whose moment passed
// meanwhile ends as the tab comes back, so a question asked before has run out by then.

// `venster` the browser's window: its document (whether the tab is hidden), performance.now() and
// its timers.
export function maakKlok(venster) {
  const { document, performance } = venster;
  let wachtend = null; // the game's wait: { klaar, tot, timer }
  const bijStilstand = [];

  const nu = () => performance.now();

  function klaar() {
    const wacht = wachtend;
    wachtend = null;
    venster.clearTimeout(wacht.timer);
    wacht.klaar();
  }

  // The timer of the wait; none while the tab is hidden or without a deadline (a key ends such a
  // wait). The browser counts a timeout in whole milliseconds and may fire up to one early: the
  // wait ends only at its moment, else it is planned anew, so the game wakes once per deadline
  // and not a second time to find the moment still ahead.
  function plan() {
    const wacht = wachtend;
    if (!wacht || document.hidden || wacht.tot === Infinity) return;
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
    if (wachtend) venster.clearTimeout(wachtend.timer);
    plan();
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
    // `melder(stil)` hears when the game comes to rest (the tab hidden) and goes on.
    bijStilstand(melder) {
      bijStilstand.push(melder);
    },
  };
}
