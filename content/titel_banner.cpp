#include "content/titel_banner.h"

#include "console/cp437.h"

using console::Cp437;

// LANDWIJZER in strokes two columns wide, rounded with half blocks; the full blocks are the ones
// the title screen twinkles.
const std::array<std::string, 5> TitelBanner = {
    Cp437("     ██     ▄████▄  ██▄  ██  █████▄  ██   ██  ██     ██  █████  █████  █████▄ "),
    Cp437("     ██     ██  ██  ███▄ ██  ██  ██  ██   ██  ██     ██    ▄█▀  ██     ██  ██ "),
    Cp437("     ██     ██████  ██▀█▄██  ██  ██  ██ ▄ ██  ██     ██   ▄█▀   ████   █████▀ "),
    Cp437("     ██     ██  ██  ██ ▀███  ██  ██  ██▄█▄██  ██  █▄ ██  ▄█▀    ██     ██ ▀█▄ "),
    Cp437("     █████  ██  ██  ██  ▀██  █████▀  ▀██▀██▀  ██  ▀███▀  █████  █████  ██  ██ "),
};
