// How far the loading is, on the page until the game's first screen: the game's WebAssembly in
// kB of its size as the build wrote it (a host that compresses sends fewer bytes than it has),
// then its start. The game is fetched and compiled here in one stream, as the glue would, from
// the address the page names (this build's, or the game itself in the one-file build); what keeps
// it from starting is said instead (hindernis.js).
import { hindernis } from './hindernis.js';

const kB = (bytes) => Math.round(bytes / 1024);

export function maakVoortgang(vak) {
  const balk = vak.querySelector('progress');
  const tekst = vak.querySelector('span');
  const grootte = Number(vak.dataset.grootte) || 0;
  const adres = vak.dataset.wasm ?? 'landwijzer.wasm';
  const toon = (wat, waarde) => {
    tekst.textContent = wat;
    if (waarde === undefined) balk.removeAttribute('value');
    else balk.value = waarde;
  };
  // A load that cannot go on: its reason, and no bar that keeps moving.
  const mislukt = (wat) => {
    tekst.textContent = wat;
    balk.hidden = true;
  };

  // Reads the response as it comes, counting, and hands the same bytes on to the compiler.
  function geteld(antwoord) {
    let binnen = 0;
    const lezer = antwoord.body.getReader();
    const stroom = new ReadableStream({
      async pull(regelaar) {
        const { done, value } = await lezer.read();
        if (done) {
          toon('Het spel starten…');
          regelaar.close();
          return;
        }
        binnen += value.length;
        toon(
          `Het spel laden: ${kB(binnen)} van ${kB(Math.max(grootte, binnen))} kB`,
          grootte ? Math.min(1, binnen / grootte) : undefined,
        );
        regelaar.enqueue(value);
      },
    });
    return new Response(stroom, { headers: { 'Content-Type': 'application/wasm' } });
  }

  return {
    // The module's instantiateWasm: the game, counted on its way in.
    wasm(imports, gelukt) {
      const reden = hindernis(location, adres);
      if (reden) {
        mislukt(reden);
        return {};
      }
      toon(`Het spel laden: 0 van ${kB(grootte)} kB`, 0);
      fetch(adres)
        .then((antwoord) => {
          if (!antwoord.ok) throw new Error(`landwijzer.wasm: HTTP ${antwoord.status}`);
          return WebAssembly.instantiateStreaming(geteld(antwoord), imports);
        })
        .then(({ instance, module }) => gelukt(instance, module))
        .catch((fout) =>
          mislukt(
            `Het spel kon niet geladen worden (${fout.message}). Probeer de pagina opnieuw te laden.`,
          ),
        );
      return {};
    },
    klaar() {
      vak.hidden = true;
    },
  };
}
