// Why a lone Esc on the title takes as long as it does: presses Esc at a known point of the
// title's pass (d ms after a redraw reached tmux, for several d) and prints how long the program
// then takes to end, a few fresh starts each, as a Markdown table.
#pragma once

#include <string>
#include <vector>

namespace bench {

int EscFase(const std::string& binary, const std::vector<std::string>& opties);

}  // namespace bench
