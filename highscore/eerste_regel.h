// One line of a small file of the system's (/proc), read without the iostreams, which would more
// than double the page's game.
#pragma once

#include <string>
#include <vector>

// The first line of the file at `pad`, without its newline; "" when it cannot be read.
std::string EersteRegel(const char* pad);

// The words of `tekst`, as blanks separate them.
std::vector<std::string> Woorden(const std::string& tekst);
