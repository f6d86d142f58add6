// Which cells of the screen must be drawn anew, from what the game showed last and what the
// canvas holds (three bytes a cell: code, foreground, background; a foreground with 16 blinks).

// `gewenst` and `getoond` are the cells; `alles` draws every cell (a new or resized canvas);
// `faseWissel` that the blink's phase changed, so the blinking cells change; `cursorCel` the
// cell whose cursor lines the canvas holds and `nieuweCursor` the cell where they must be (or
// -1). Gives the cells to draw, whether any cell blinks, and whether the cursor's cell is among
// them (its lines must then be drawn again over it).
export function teTekenen({ gewenst, getoond, alles, faseWissel, cursorCel, nieuweCursor }) {
  const cellen = [];
  let knippert = false;
  let cursorOnder = false;
  for (let i = 0; i < gewenst.length / 3; ++i) {
    const blinkt = (gewenst[i * 3 + 1] & 16) !== 0;
    knippert ||= blinkt;
    if (
      alles ||
      (faseWissel && blinkt) ||
      gewenst[i * 3] !== getoond[i * 3] ||
      gewenst[i * 3 + 1] !== getoond[i * 3 + 1] ||
      gewenst[i * 3 + 2] !== getoond[i * 3 + 2] ||
      (i === cursorCel && i !== nieuweCursor)
    ) {
      cellen.push(i);
      cursorOnder ||= i === nieuweCursor;
    }
  }
  return { cellen, knippert, cursorOnder };
}
