// A browser's window as the page's factories use it, for their tests under Node: a document that
// can be hidden and shown, performance.now() and timers on a clock moved by hand, listeners that
// the test fires, and an AudioContext that writes down the tones it is asked for.

// A target of events whose listeners the test fires with `stuur(soort, gebeurtenis)`.
function doel(extra = {}) {
  const luisteraars = new Map();
  return Object.assign(extra, {
    addEventListener(soort, luisteraar) {
      luisteraars.set(soort, [...(luisteraars.get(soort) ?? []), luisteraar]);
    },
    stuur(soort, gebeurtenis = {}) {
      for (const luisteraar of luisteraars.get(soort) ?? []) luisteraar(gebeurtenis);
    },
  });
}

// An AudioContext on the window's clock that keeps every oscillator started on it.
function nepAudio(venster) {
  return class {
    constructor() {
      this.state = 'running';
      this.destination = {};
      venster.contexten.push(this);
      this.tonen = [];
    }
    get currentTime() {
      return venster.performance.now() / 1000;
    }
    createGain() {
      const gain = { value: 1, setValueAtTime() {}, linearRampToValueAtTime() {} };
      return { gain, connect: (naar) => naar };
    }
    createOscillator() {
      const toon = { type: 'sine', frequency: { value: 0 }, connect: (naar) => naar };
      toon.start = (begin) => this.tonen.push({ toon, begin });
      toon.stop = (eind) => Object.assign(this.tonen.at(-1), { eind });
      return toon;
    }
    suspend() {
      this.state = 'suspended';
    }
    resume() {
      this.state = 'running';
    }
  };
}

// `tijd` is the moment of performance.now() to begin at.
export function nepVenster({ tijd = 0, verborgen = false } = {}) {
  let nu = tijd;
  let volgende = 1;
  const timers = new Map(); // id -> { id, doe, op }
  const eerste = () => [...timers.values()].sort((a, b) => a.op - b.op || a.id - b.id)[0];
  const vuur = ({ id, doe, op }) => {
    nu = Math.max(nu, op);
    timers.delete(id);
    doe();
  };
  const venster = doel({
    contexten: [],
    performance: { now: () => nu },
    setTimeout(doe, ms) {
      timers.set(volgende, { id: volgende, doe, op: nu + ms });
      return volgende++;
    },
    clearTimeout: (id) => timers.delete(id),
    timers,
    // Moves the clock on by `ms`, firing each timer at its moment.
    verder(ms) {
      const tot = nu + ms;
      for (let timer = eerste(); timer && timer.op <= tot; timer = eerste()) vuur(timer);
      nu = tot;
    },
    // Fires the next timer `ms` before its moment, as a browser may.
    vroeg(ms) {
      const timer = eerste();
      vuur({ ...timer, op: timer.op - ms });
    },
  });
  venster.document = doel({ hidden: verborgen, body: { naam: 'body' } });
  // The tab hidden or shown, as the browser tells it.
  venster.zet = (hidden) => {
    venster.document.hidden = hidden;
    venster.document.stuur('visibilitychange');
  };
  venster.AudioContext = nepAudio(venster);
  return venster;
}

// An element of a stand-in document with what the page does to its children: paragraphs made by
// its document, put in before another or at the end, taken away, replaced all at once.
export function nepElement() {
  const ouder = { kinderen: [], textContent: '' };
  const weg = (kind) => {
    if (kind.ouder) kind.ouder.kinderen.splice(kind.ouder.kinderen.indexOf(kind), 1);
    kind.ouder = null;
  };
  const document = {
    createElement: (naam) => ({
      naam,
      textContent: '',
      ouder: null,
      get nextSibling() {
        return this.ouder?.kinderen[this.ouder.kinderen.indexOf(this) + 1] ?? null;
      },
      remove() {
        weg(this);
      },
    }),
  };
  // A getter of its own: Object.assign would copy its value once, null for ever.
  Object.defineProperty(ouder, 'firstChild', { get: () => ouder.kinderen[0] ?? null });
  return Object.assign(ouder, {
    ownerDocument: document,
    insertBefore(kind, voor) {
      weg(kind);
      const plaats = voor === null ? ouder.kinderen.length : ouder.kinderen.indexOf(voor);
      ouder.kinderen.splice(plaats, 0, kind);
      kind.ouder = ouder;
    },
    replaceChildren(...kinderen) {
      [...ouder.kinderen].forEach(weg);
      for (const kind of kinderen) ouder.insertBefore(kind, null);
    },
    // The paragraphs' texts, in order.
    teksten: () => ouder.kinderen.map((kind) => kind.textContent),
  });
}
