// What the terminal version writes to an xterm (TERM=xterm-256color, 80x25) on the title and on a
// question, for bench/web.mjs to replay in xterm.js. In `map`:
//   bytes      every read's bytes, one after the other;
//   opname.log one line per read, "seconds bytes shades" (seconds on the steady clock, six
//              decimals), as many bytes in all as `bytes` holds;
//   momenten   "titel SECONDS" and "vraag SECONDS", the moments the title and the question first
//              showed, on the same clock.
#pragma once

#include <filesystem>
#include <string>

namespace bench {

int XtermOpname(const std::string& binary, const std::filesystem::path& map);

}  // namespace bench
