// The title banner as the player sees it, cell for cell: the five rows of LANDWIJZER in block
// letters, columns 1 to 78, as UTF-8. Written out here rather than taken from the game, so that a
// wrong stroke in any letter fails every screen that shows the banner.
#pragma once

#include <array>
#include <string>

inline const std::array<std::string, 5> kGoudenBanner = {
    "     ██     ▄████▄  ██▄  ██  █████▄  ██   ██  ██     ██  █████  █████  █████▄ ",
    "     ██     ██  ██  ███▄ ██  ██  ██  ██   ██  ██     ██    ▄█▀  ██     ██  ██ ",
    "     ██     ██████  ██▀█▄██  ██  ██  ██ ▄ ██  ██     ██   ▄█▀   ████   █████▀ ",
    "     ██     ██  ██  ██ ▀███  ██  ██  ██▄█▄██  ██  █▄ ██  ▄█▀    ██     ██ ▀█▄ ",
    "     █████  ██  ██  ██  ▀██  █████▀  ▀██▀██▀  ██  ▀███▀  █████  █████  ██  ██ ",
};
