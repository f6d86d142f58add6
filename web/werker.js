// The service worker's registration. A new build's worker takes over once this page has all its
// files (`alleBestanden` settles when the game runs), so it never mixes two builds; the next load
// is the new build. Without a worker the page still plays, only not offline.

async function registreer(alleBestanden) {
  const registratie = await navigator.serviceWorker.register('sw.js');
  await alleBestanden;
  const overnemen = () => registratie.waiting?.postMessage('overnemen');
  const volg = (nieuw) =>
    nieuw?.addEventListener('statechange', () => {
      if (nieuw.state === 'installed') overnemen();
    });
  overnemen();
  volg(registratie.installing);
  registratie.addEventListener('updatefound', () => volg(registratie.installing));
}

export function registreerWerker(alleBestanden) {
  if (!('serviceWorker' in navigator)) return;
  window.addEventListener('load', () =>
    registreer(alleBestanden).catch((fout) => console.warn('service worker:', fout)),
  );
}
