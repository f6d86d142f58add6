// What a listener hears of the table of high scores, said whole where the changes alone would
// not do: while a name is asked, the table's heading, the row asked for (its place and score),
// the best score, then the question; the name as it is typed; once the names are in, the whole
// table as it now stands, then what to do.

const KOP = 'HOOGSTE SCORES';
const VRAAG = 'Voer uw naam in';
// The table's ten rows at rows 12 to 21 and the line below it at row 25, counted from 0 here.
const EERSTE_RIJ = 11;
const LAATSTE_RIJ = 20;
const ONDER = 24;

export function maakTabelStem() {
  let gevraagd = -1; // the row whose name is asked, or -1
  let eigen = ''; // that row's words as last said
  let af = false; // whether the whole table has been said

  const rijVan = (regels, r) => regels.find((regel) => regel.r === r)?.woorden ?? '';

  // While a name is asked at row `r`: all that matters when it is asked, then the name as it
  // grows.
  function naamGevraagd(regels, r) {
    const nu = rijVan(regels, r);
    if (r === gevraagd) {
      if (nu === eigen) return [];
      eigen = nu;
      return [nu];
    }
    gevraagd = r;
    eigen = nu;
    const beste = rijVan(regels, EERSTE_RIJ);
    return [KOP, nu, ...(r === EERSTE_RIJ ? [] : [beste]), VRAAG];
  }

  return {
    // What to say of the screen's lines `regels` ({ r, woorden } in the reading order) with the
    // cursor at `rij` (from 1) when `zichtbaar`; null when the screen is not the table's.
    zeg(regels, { rij, zichtbaar }) {
      if (!regels.some(({ woorden }) => woorden === KOP)) {
        gevraagd = -1;
        af = false;
        return null;
      }
      const onder = rijVan(regels, ONDER);
      const r = rij - 1;
      if (onder === VRAAG && zichtbaar && r >= EERSTE_RIJ && r <= LAATSTE_RIJ)
        return naamGevraagd(regels, r);
      if (onder === VRAAG || !onder || af) return [];
      af = true;
      const rijen = regels.filter((regel) => regel.r >= EERSTE_RIJ && regel.r <= LAATSTE_RIJ);
      return [KOP, ...rijen.map(({ woorden }) => woorden), onder];
    },
  };
}
