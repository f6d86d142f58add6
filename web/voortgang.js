// How far the loading is, on the page until the game's first screen: the game's WebAssembly in
// kB of its size as the build wrote it (a host that compresses sends fewer bytes than it has),
// then its start. The game is fetched and compiled here in one stream, as the glue would.

const kB = (bytes) => Math.round(bytes / 1024);

export function maakVoortgang(vak) {
  const balk = vak.querySelector('progress');
  const tekst = vak.querySelector('span');
  const grootte = Number(vak.dataset.grootte) || 0;
  const toon = (wat, waarde) => {
    tekst.textContent = wat;
    if (waarde === undefined) balk.removeAttribute('value');
    else balk.value = waarde;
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
      toon(`Het spel laden: 0 van ${kB(grootte)} kB`, 0);
      fetch('landwijzer.wasm')
        .then((antwoord) => {
          if (!antwoord.ok) throw new Error(`landwijzer.wasm: HTTP ${antwoord.status}`);
          return WebAssembly.instantiateStreaming(geteld(antwoord), imports);
        })
        .then(({ instance, module }) => gelukt(instance, module))
        .catch((fout) =>
          toon(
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
