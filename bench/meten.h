// The measurement run behind meten.sh: LANDWIJZER through every screen that waits, then a few
// ncurses games from Debian on their own screens, all in tmux 80x25 on this machine; prints the
// tables of docs/PERFORMANCE.md in Markdown.
#pragma once

#include <string>
#include <vector>

namespace bench {

// A peer is "name|screen it idles on", the name a program in /usr/games.
int Meten(const std::string& binary, double seconden, const std::vector<std::string>& peers);

}  // namespace bench
