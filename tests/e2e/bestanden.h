// The files the end-to-end tests read and lay down.
#pragma once

#include <filesystem>
#include <string>

namespace e2e {

// The bytes of the file at `pad` ("" when it cannot be read).
std::string Inhoud(const std::filesystem::path& pad);

// Ten rows of LANDWIJ.HS whose scores (-1) any game beats, so that every game asks a name.
std::string TeVerslaanTabel();

}  // namespace e2e
