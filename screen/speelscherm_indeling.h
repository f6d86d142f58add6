// Where the parts of the play screen stand, (row, column) counted from 1. The screen, the question,
// the feedback and the answer marking all draw from these, so each position is written once.
#pragma once

namespace speelscherm {

// The question box: a double frame of 30 columns with three rows inside, the place's name centred
// on its middle row.
inline constexpr int kVraagBoven = 7;
inline constexpr int kVraagLinks = 5;
inline constexpr int kVraagBreedte = 30;
inline constexpr int kPlaatsRij = 9;
inline constexpr int kMidden = 19;  // the column that the name and the message are centred on

// The answer box below it: one row inside with the prompt and the answer field.
inline constexpr int kAntwoordBoven = 13;
inline constexpr int kPromptRij = 14;
inline constexpr int kPromptKolom = 9;
inline constexpr int kAntwoordKolom = 30;  // the letter typed, and the cursor while it is awaited

// The province list: the row of province 1 is one below the list's top row, and so on down.
inline constexpr int kLijstBoven = 7;
inline constexpr int kLijstLinks = 40;
inline constexpr int kLijstBreedte = 36;
inline constexpr int kPijlKolom = 43;    // the arrow at the letter chosen, five cells
inline constexpr int kLetterKolom = 49;  // "A." to "L."
inline constexpr int kBalkKolom = 52;    // the 16-cell bar that marks the right province
inline constexpr int kNaamKolom = 53;    // the province names

// The message row, left of the list.
inline constexpr int kMeldingRij = 18;
inline constexpr int kMeldingBreedte = 39;

// The list row of province `provincie`, 1 to 12.
constexpr int LijstRij(int provincie) {
  return kLijstBoven + provincie;
}

}  // namespace speelscherm
