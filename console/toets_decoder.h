// What the terminal's keyboard gives, turned into the key codes of the keyboard buffer. Plain
// code without a terminal, so every key can be checked from a table.
#pragma once

#include <cstdint>
#include <string>

namespace console {

// One key as ncurses' wget_wch reads it: a function-key code (KEY_UP, KEY_F(1), ...) when
// `functietoets`, else a character as a Unicode code point. Gives one character or "\0" and the
// PC scan code; a key the PC has no code for gives kOnbekend (it counts as a key, types nothing).
std::string ToetsCode(bool functietoets, std::uint32_t code);

}  // namespace console
