// The service worker's registration. A new build's worker takes over once this page has all its
// files (`alleBestanden` settles when the game runs), so it never mixes two builds; the next load
// is the new build. Without a worker the page still plays, only not offline; where that is for
// want of HTTPS (a school's server or a laptop on plain http), the bar's `melding` says so. A
// page from disk has no worker to have.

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

export function registreerWerker(alleBestanden, melding) {
  if (location.protocol !== 'http:' && location.protocol !== 'https:') return;
  melding.hidden = window.isSecureContext;
  if (!('serviceWorker' in navigator)) return;
  window.addEventListener('load', () =>
    registreer(alleBestanden).catch((fout) => console.warn('service worker:', fout)),
  );
}
