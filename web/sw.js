// The service worker: keeps one whole set of the page's files, so after one visit the game starts
// and plays without a network. The build writes the list below, each file with the SHA-256 of its
// content, and the stamp over them all; the set is kept under that stamp and checked byte for
// byte, so a page is served from one build only: a new page script never meets an old glue or
// wasm. The files come past the browser's HTTP cache, which may still hold the last build; a
// file whose content is the same as one kept already is taken from there, so after a deploy a
// returning visitor downloads only what changed.
const KAS = 'landwijzer-@STEMPEL@';
const BESTANDEN = new Map([@BESTANDEN@
]);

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
  const antwoord = await fetch(naam, { cache: 'reload' });
  if (!antwoord.ok) throw new Error(`${naam}: HTTP ${antwoord.status}`);
  if ((await sha256(antwoord)) !== hash) throw new Error(`${naam} is not of this build`);
  return antwoord;
}

async function installeren() {
  const namen = (await caches.keys()).filter((naam) => naam.startsWith('landwijzer-') && naam !== KAS);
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
  gebeurtenis.waitUntil(installeren().then(() => (self.registration.active ? null : self.skipWaiting())));
});

self.addEventListener('message', (gebeurtenis) => {
  if (gebeurtenis.data === 'overnemen') self.skipWaiting();
});

self.addEventListener('activate', (gebeurtenis) => {
  gebeurtenis.waitUntil(caches.keys()
    .then((namen) => Promise.all(namen.filter((naam) => naam.startsWith('landwijzer-') && naam !== KAS)
      .map((naam) => caches.delete(naam))))
    .then(() => self.clients.claim()));
});

// From the kept set ("?mono" and "?stil" are the same page; "./" is index.html), else from the
// network.
self.addEventListener('fetch', (gebeurtenis) => {
  const vraag = gebeurtenis.request;
  const adres = new URL(vraag.url);
  if (vraag.method !== 'GET' || adres.origin !== self.location.origin) return;
  const naam = adres.pathname.slice(self.registration.scope.length - self.location.origin.length)
    || 'index.html';
  if (!BESTANDEN.has(naam)) return;
  gebeurtenis.respondWith(caches.open(KAS).then((kas) => kas.match(naam))
    .then((antwoord) => antwoord ?? fetch(vraag)));
});
