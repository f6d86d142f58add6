#pragma once

#include <array>
#include <string>

// The title word in block letters: five CP437 lines of 78 characters.
extern const std::array<std::string, 5> TitelBanner;
