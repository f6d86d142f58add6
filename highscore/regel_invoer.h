// The one-line editor of the name entry.
#pragma once

#include <cstdint>
#include <string>

// Edits a field of `MaxLengte` cells from the output position, starting from `BeginTekst`: typing
// overwrites, the cursor keys, Home, End, Backspace, Del and Ins edit, Enter gives the text and
// Esc gives `MaxLengte` blanks. Other keys are ignored without a sound.
void RegelInvoer(std::string& InvoerTekst, std::int16_t MaxLengte, std::string BeginTekst);
