// The CPU a browser uses: the user and system time of its process and each of its descendants,
// read from /proc (clock ticks of 1/100 s), over a span of seconds.
import { readFileSync, readdirSync } from 'node:fs';

const slapen = (ms) => new Promise((r) => setTimeout(r, ms));

// What a chromium process does: its --type (renderer, gpu-process, utility, zygote), or
// "browser" for the one without.
function soortVan(pid) {
  try {
    const opdracht = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
    return /--type=([a-z-]+)/.exec(opdracht)?.[1] ?? 'browser';
  } catch {
    return 'gone';
  }
}

// User and system time of the process `pid` and each of its descendants, in clock ticks, by
// process.
function cpuTicks(pid) {
  const kinderen = new Map();
  const tijden = new Map();
  for (const naam of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = readFileSync(`/proc/${naam}/stat`, 'utf8');
      const velden = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const ouder = Number(velden[1]);
      if (!kinderen.has(ouder)) kinderen.set(ouder, []);
      kinderen.get(ouder).push(Number(naam));
      tijden.set(Number(naam), Number(velden[11]) + Number(velden[12]));
    } catch {
      // gone meanwhile
    }
  }
  const per = new Map([[pid, tijden.get(pid) ?? 0]]);
  const stapel = [pid];
  while (stapel.length) {
    for (const kind of kinderen.get(stapel.pop()) ?? []) {
      per.set(kind, tijden.get(kind));
      stapel.push(kind);
    }
  }
  return per;
}

// Per cent of one core that the browser's processes use over `seconden`, in all (`procent`) and
// by the kind of process (`perSoort`). A process that ends meanwhile (the renderer of a page
// closed before) takes its time with it, so only what each process used within the span counts:
// a new one all of its time, an ended one none.
export async function cpu(browser, seconden) {
  const pid = browser.process().pid;
  const voor = cpuTicks(pid);
  const begin = performance.now();
  await slapen(seconden * 1000);
  const duur = (performance.now() - begin) / 1000;
  const perSoort = {};
  let ticks = 0;
  for (const [proces, tijd] of cpuTicks(pid)) {
    const erbij = tijd - (voor.get(proces) ?? 0);
    if (erbij === 0) continue;
    ticks += erbij;
    const soort = soortVan(proces);
    perSoort[soort] = (perSoort[soort] ?? 0) + erbij / duur;
  }
  return { procent: ticks / duur, perSoort };
}
