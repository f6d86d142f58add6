// A class's page ("?klas=CODE"): the class's table is the one the game reads at its start, each
// game begins with a seed and a one-use token from the class's server and ends with its input
// sent there, where the game is played again and its row entered. A game's input that cannot go
// yet waits in the browser (the bar says so) and goes as soon as the server answers again.

const WACHT = 5000; // ms between two tries while a game waits to be sent
const BEGIN_WACHT = 3000; // ms the start of a game waits for its token at most

const naarBytes = (hex) => Uint8Array.from(hex.match(/../g) ?? [], (paar) => parseInt(paar, 16));

// `code` the class's code, `meld(tekst)` the bar's message, `naam` the bar's title element,
// `venster` the window (its fetch, storage, timers and online event).
export function maakKlas({ code, meld, naam, venster }) {
  const basis = `/klas/${encodeURIComponent(code)}`;
  const sleutel = (wat) => `landwijzer/klas/${code}/${wat}`;
  const lees = (wat, anders) => JSON.parse(venster.localStorage.getItem(sleutel(wat)) ?? anders);
  const schrijf = (wat, waarde) =>
    venster.localStorage.setItem(sleutel(wat), JSON.stringify(waarde));
  let proberen = null; // the timer of the next try, while games wait

  async function vraag(pad, opties = {}, ms = 10000) {
    const antwoord = await venster.fetch(`${basis}${pad}`, {
      ...opties,
      signal: AbortSignal.timeout(ms),
    });
    return { status: antwoord.status, json: await antwoord.json().catch(() => ({})) };
  }

  // A token for the next game, fetched ahead so that a game begun offline still has one.
  async function tokenHalen(ms) {
    if (lees('token', 'null')) return;
    try {
      const { status, json } = await vraag('/begin', { method: 'POST', body: '' }, ms);
      if (status === 200) schrijf('token', { token: json.token, zaad: json.zaad });
    } catch {
      // No answer: the next game tries again.
    }
  }

  async function versturen() {
    proberen = null;
    const wachtrij = lees('wachtrij', '[]');
    while (wachtrij.length > 0) {
      const { token, opname } = wachtrij[0];
      let antwoord;
      try {
        antwoord = await vraag('/spel', { method: 'POST', body: `${token}\n${opname}` });
      } catch {
        antwoord = { status: 0 };
      }
      if (antwoord.status === 0 || antwoord.status === 429 || antwoord.status >= 500) {
        meld(
          `Geen verbinding met de klas: ${wachtrij.length === 1 ? 'een score wacht' : `${wachtrij.length} scores wachten`} en ${wachtrij.length === 1 ? 'gaat' : 'gaan'} vanzelf zodra de klas weer antwoordt.`,
        );
        proberen = venster.setTimeout(versturen, WACHT);
        return;
      }
      wachtrij.shift();
      schrijf('wachtrij', wachtrij);
      if (antwoord.status === 200) {
        if (antwoord.json.tabel) schrijf('tabel', antwoord.json.tabel);
        meld(antwoord.json.afgebroken ? '' : 'De score is bij de klas.');
      } else {
        meld(`De klas nam deze score niet aan: ${antwoord.json.fout ?? antwoord.status}.`);
      }
    }
    tokenHalen(10000);
  }

  function opnieuw() {
    if (proberen === null && lees('wachtrij', '[]').length > 0) versturen();
  }

  return {
    // Before the game starts: the class's name in the bar and its table in the game's file (the
    // one kept from the last answer when the server does not answer now).
    inHetBestand(Module) {
      Module.addRunDependency('klas');
      vraag('', {}, BEGIN_WACHT)
        .then(({ status, json }) => {
          if (status !== 200) throw new Error(json.fout ?? status);
          schrijf('naam', json.naam);
          schrijf('tabel', json.tabel);
        })
        .catch(() => meld('Geen verbinding met de klas: de tabel is die van het laatste bezoek.'))
        .finally(() => {
          const klasnaam = lees('naam', 'null');
          if (klasnaam) naam.textContent = `LANDWIJZER · ${klasnaam}`;
          Module.FS.writeFile(`${Module.FS.cwd()}/LANDWIJ.HS`, naarBytes(lees('tabel', '""')));
          Module.removeRunDependency('klas');
          opnieuw();
          tokenHalen(10000);
        });
      venster.addEventListener('online', opnieuw);
    },
    // A game begins: its seed, its token kept aside for its end; NaN without one.
    async begin() {
      await tokenHalen(BEGIN_WACHT);
      const token = lees('token', 'null');
      venster.localStorage.removeItem(sleutel('token'));
      this.token = token;
      if (!token) {
        meld('Dit spel telt niet voor de klas: er was geen verbinding toen het begon.');
        return NaN;
      }
      return token.zaad;
    },
    // The game has ended: its input to the class (a game ended with Esc enters nothing, and its
    // token, whose places the pupil has seen, goes unused).
    einde(opname, afgebroken) {
      const token = this.token;
      this.token = null;
      if (!token) return;
      if (afgebroken) {
        tokenHalen(10000);
        return;
      }
      schrijf('wachtrij', [...lees('wachtrij', '[]'), { token: token.token, opname }]);
      if (proberen !== null) venster.clearTimeout(proberen);
      versturen();
    },
  };
}
