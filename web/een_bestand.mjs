// node web/een_bestand.mjs SITE UIT.html
// Writes the whole game as one page, UIT.html, from the built site in SITE: its style, its two
// scripts, the game's WebAssembly and the font inside it (the binary ones as data: addresses), and
// the font's licence behind the bar's "Lettertype", so that it plays from a disk, a stick or a
// mail, with nothing beside it. A page that no longer has what is replaced here fails the build.
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [site, uit] = process.argv.slice(2);
const lees = (naam) => readFileSync(join(site, naam));
const dataAdres = (soort, naam) => `data:${soort};base64,${lees(naam).toString('base64')}`;

// `patroon` replaced by `door` exactly once in `tekst`; anything else is a page this script does
// not know.
function vervang(tekst, patroon, door) {
  const gevonden = tekst.match(new RegExp(patroon.source, 'g')) ?? [];
  if (gevonden.length !== 1) {
    throw new Error(`een_bestand: ${patroon} found ${gevonden.length} times in ${site}`);
  }
  return tekst.replace(patroon, () => door);
}

// A script inside the page: nothing in it may end or open an element of the HTML.
function script(naam) {
  const bron = lees(naam).toString('utf8');
  if (/<!--|<script/i.test(bron)) throw new Error(`een_bestand: ${naam} holds <!-- or <script`);
  return `<script>${bron.replaceAll('</script', '<\\/script')}</script>\n`;
}

const html = (tekst) => tekst.replaceAll('&', '&amp;').replaceAll('<', '&lt;');

const stijl =
  vervang(
    lees('stijl.css').toString('utf8'),
    /url\("DejaVuSansMono-cp437\.woff\?\w+"\)/,
    `url("${dataAdres('font/woff', 'DejaVuSansMono-cp437.woff')}")`,
  ) +
  '#lettertype:target { display: block !important; white-space: pre-wrap; user-select: text; }\n';

const stappen = [
  // The style in the head: here it is there at once.
  [/<link rel="preload" href="stijl\.css\?\w+" as="style">\n/, `<style>\n${stijl}</style>\n`],
  [/<link rel="stylesheet" href="stijl\.css\?\w+">\n/, ''],
  [/<link rel="manifest"[^>]*>\n/, ''],
  [
    /<link rel="icon" href="pictogram-192\.png">/,
    `<link rel="icon" href="${dataAdres('image/png', 'pictogram-192.png')}">`,
  ],
  [/<script defer src="landwijzer\.js\?\w+"[^>]*><\/script>\n/, ''],
  [/<link rel="preload" href="landwijzer\.wasm[^>]*>\n/, ''],
  [/<link rel="preload" href="DejaVuSansMono[^>]*>\n/, ''],
  [/<script defer src="pagina\.js\?\w+"><\/script>\n/, ''],
  [
    /data-wasm="landwijzer\.wasm\?\w+"/,
    `data-wasm="${dataAdres('application/wasm', 'landwijzer.wasm')}"`,
  ],
  [/<a href="DejaVuSansMono-LICENTIE\.txt">/, '<a href="#lettertype">'],
  // The scripts where the deferred ones ran: once the document is there, the glue first.
  [
    /<\/body>/,
    `<pre id="lettertype" hidden>${html(lees('DejaVuSansMono-LICENTIE.txt').toString('utf8'))}</pre>\n` +
      `${script('landwijzer.js')}${script('pagina.js')}</body>`,
  ],
];
writeFileSync(
  uit,
  stappen.reduce(
    (pagina, [patroon, door]) => vervang(pagina, patroon, door),
    lees('index.html').toString('utf8'),
  ),
);
