// A table that waited to be kept (the storage was full) while another window kept one of its own:
// the rows the waiting table won go into the kept one by the game's rules for a new score (row 10
// taken by a higher score, then the exchange sort), so neither window's rows are lost. Tables as
// text of one character a byte.

import { NAAM_LENGTE, RECORD, RIJEN } from './record.js';

// The ten records of `tabel`; what lies past its end reads as zero bytes, as the game reads it.
const records = (tabel) =>
  Array.from({ length: RIJEN }, (_, i) =>
    tabel.slice(i * RECORD, (i + 1) * RECORD).padEnd(RECORD, '\0'),
  );

const score = (record) =>
  [...record.slice(NAAM_LENGTE)].reduceRight((som, teken) => som * 256 + teken.charCodeAt(0), 0) |
  0;

// The records that `nieuw` holds more often than `basis`, in table order.
function gewonnen(basis, nieuw) {
  const tel = new Map();
  for (const record of records(basis)) tel.set(record, (tel.get(record) ?? 0) + 1);
  return records(nieuw).filter((record) => {
    const over = tel.get(record) ?? 0;
    tel.set(record, over - 1);
    return over <= 0;
  });
}

// `huidig` with the rows that `nieuw` won over the table `basis` it was made from.
export function invoegen(huidig, basis, nieuw) {
  const rijen = records(huidig);
  for (const rij of gewonnen(basis, nieuw)) {
    if (!(score(rijen[RIJEN - 1]) < score(rij))) continue;
    rijen[RIJEN - 1] = rij;
    for (let i = 0; i < RIJEN; ++i) {
      for (let j = i + 1; j < RIJEN; ++j) {
        if (score(rijen[j]) > score(rijen[i])) [rijen[i], rijen[j]] = [rijen[j], rijen[i]];
      }
    }
  }
  return rijen.join('') + huidig.slice(RIJEN * RECORD);
}
