// The service worker: keeps one whole set of the page's files, so after one visit the game starts
// and plays without a network. The build writes the list below, each file with the SHA-256 of its
// content, and the stamp over them all; the set is kept under that stamp and checked byte for
// byte, so a page is served from one build only: a new page script never meets an old glue or
// wasm. The browser's HTTP cache may still hold the last build: a file is taken from it only when
// its content is right, else fetched past it; a file whose content is the same as one kept
// already is taken from the kept set, so after a deploy a returning visitor downloads only what
// changed, and a first visit no file twice.
const KAS = 'landwijzer-@STEMPEL@';
// The build's mark, by which the page asks for the files that must match (pagina.js?mark).
const MERK = '@BOUW@';
const BESTANDEN = new Map(JSON.parse('@BESTANDEN@'));

async function sha256(antwoord) {
  const hash = await crypto.subtle.digest('SHA-256', await antwoord.clone().arrayBuffer());
  return Array.from(new Uint8Array(hash), (b) => b.toString(16).padStart(2, '0')).join('');
}

// The file `naam` as this build has it: from a set kept before when the content is the same,
// else from the network. A file that is not this build's (a deploy half done) fails the install,
// and the browser tries again at a later visit; until then the kept set serves.
async function haal(naam, eerdere) {
  const hash = BESTANDEN.get(naam);
  for (const kas of eerdere) {
    const antwoord = await kas.match(naam);
    if (antwoord && (await sha256(antwoord)) === hash) return antwoord;
  }
  // What the browser's HTTP cache holds is taken when it is this build's (the page has just
  // loaded it, by the mark or by its name alone), else the host's own, past that cache.
  let status = 0;
  for (const [adres, cache] of [
    [`${naam}?${MERK}`, 'force-cache'],
    [naam, 'force-cache'],
    [naam, 'reload'],
  ]) {
    const antwoord = await fetch(adres, { cache });
    if (antwoord.ok && (await sha256(antwoord)) === hash) return antwoord;
    status = antwoord.status;
  }
  throw new Error(`${naam} (HTTP ${status}) is not of this build`);
}

async function installeren() {
  const namen = (await caches.keys()).filter(
    (naam) => naam.startsWith('landwijzer-') && naam !== KAS,
  );
  const eerdere = await Promise.all(namen.map((naam) => caches.open(naam)));
  const antwoorden = await Promise.all([...BESTANDEN.keys()].map((naam) => haal(naam, eerdere)));
  // Only a whole set is kept: a cache under this stamp holds every file or none.
  await caches.delete(KAS);
  const kas = await caches.open(KAS);
  await Promise.all([...BESTANDEN.keys()].map((naam, i) => kas.put(naam, antwoorden[i])));
}

// The first worker takes over at once. A later one waits until the pages it would take over say
// that they have all their files ('overnemen'): a page still loading keeps the files of its
// own build; its next load is the new build.
self.addEventListener('install', (gebeurtenis) => {
  gebeurtenis.waitUntil(
    installeren().then(() => (self.registration.active ? null : self.skipWaiting())),
  );
});

self.addEventListener('message', (gebeurtenis) => {
  if (gebeurtenis.data === 'overnemen') self.skipWaiting();
});

self.addEventListener('activate', (gebeurtenis) => {
  gebeurtenis.waitUntil(
    caches
      .keys()
      .then((namen) =>
        Promise.all(
          namen
            .filter((naam) => naam.startsWith('landwijzer-') && naam !== KAS)
            .map((naam) => caches.delete(naam)),
        ),
      )
      .then(() => self.clients.claim()),
  );
});

// From the kept set ("?mono" and "?stil" are the same page, "pagina.js?mark" the same file; "./"
// is index.html), else from the network.
self.addEventListener('fetch', (gebeurtenis) => {
  const vraag = gebeurtenis.request;
  const adres = new URL(vraag.url);
  if (vraag.method !== 'GET' || adres.origin !== self.location.origin) return;
  const naam =
    adres.pathname.slice(self.registration.scope.length - self.location.origin.length) ||
    'index.html';
  if (!BESTANDEN.has(naam)) return;
  gebeurtenis.respondWith(
    caches
      .open(KAS)
      .then((kas) => kas.match(naam))
      .then((antwoord) => antwoord ?? fetch(vraag)),
  );
});
