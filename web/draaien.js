// The suggestion to turn the phone: shown on a touch screen held upright while a row of the
// game's screen is less than 12 CSS px high (its letters some 10 px), about the smallest that
// reads well on a phone; held sideways, the same phone gives every row more.
const LEESBAAR = 12;

export function zetDraaien(melding, { rijHoogte, aanraak }) {
  const staand = matchMedia('(orientation: portrait)').matches;
  melding.hidden = !(aanraak && staand && rijHoogte < LEESBAAR);
}
