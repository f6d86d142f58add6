// The colours of a cell: the PC's palette of 16, and what a cell's attributes show in colour or
// in monochrome.

export const PALET = [
  '#000000',
  '#0000aa',
  '#00aa00',
  '#00aaaa',
  '#aa0000',
  '#aa00aa',
  '#aa5500',
  '#aaaaaa',
  '#555555',
  '#5555ff',
  '#55ff55',
  '#55ffff',
  '#ff5555',
  '#ff55ff',
  '#ffff55',
  '#ffffff',
];

// Foreground colour, background colour and whether the glyph shows, of a cell, in the blink's
// phase `aan`. Monochrome as an adapter without colours shows its attributes: a light background
// is reverse video, black on black shows nothing, bright is white.
export function kleurenVan(voorgrond, achtergrond, mono, aan) {
  const knippert = (voorgrond & 16) !== 0;
  const zichtbaar = aan || !knippert;
  if (!mono) return [PALET[voorgrond & 15], PALET[achtergrond & 7], zichtbaar];
  if (achtergrond !== 0) return [PALET[0], PALET[7], zichtbaar];
  if ((voorgrond & 7) === 0) return [PALET[0], PALET[0], false];
  return [PALET[(voorgrond & 8) !== 0 ? 15 : 7], PALET[0], zichtbaar];
}
