// The service worker: keeps every file of the page, so after one visit the game starts and plays
// without a network. The stamp changes with any file, and a new one replaces the old files.
const KAS = 'landwijzer-@STEMPEL@';
const BESTANDEN = ['./', 'index.html', 'stijl.css', 'pagina.js', 'klok.js', 'scherm.js',
  'toetsen.js', 'geluid.js', 'opslag.js', 'spiegel.js', 'volscherm.js', 'landwijzer.js', 'landwijzer.wasm',
  'DejaVuSansMono-cp437.woff', 'DejaVuSansMono-LICENTIE.txt', 'manifest.webmanifest',
  'pictogram-192.png', 'pictogram-512.png'];

self.addEventListener('install', (gebeurtenis) => {
  gebeurtenis.waitUntil(caches.open(KAS).then((kas) => kas.addAll(BESTANDEN))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (gebeurtenis) => {
  gebeurtenis.waitUntil(caches.keys()
    .then((namen) => Promise.all(namen.filter((naam) => naam.startsWith('landwijzer-') && naam !== KAS)
      .map((naam) => caches.delete(naam))))
    .then(() => self.clients.claim()));
});

// From the kept files first ("?mono" and "?stil" are the same page), else from the network.
self.addEventListener('fetch', (gebeurtenis) => {
  const vraag = gebeurtenis.request;
  if (vraag.method !== 'GET' || new URL(vraag.url).origin !== self.location.origin) return;
  gebeurtenis.respondWith(caches.match(vraag, { ignoreSearch: true })
    .then((antwoord) => antwoord ?? fetch(vraag)));
});
