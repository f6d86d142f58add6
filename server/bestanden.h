// Small files of the class server, read and written whole with the system's calls.
#pragma once

#include <optional>
#include <string>

// The whole file, up to `grootste` bytes; nothing when it cannot be read or is larger.
std::optional<std::string> BestandLezen(const std::string& pad, std::size_t grootste);

// Makes the file `pad` with `inhoud`, on disk before it returns (the file and its directory);
// false when it was there already or could not be written (then it is gone again).
bool BestandMaken(const std::string& pad, const std::string& inhoud);

// Makes the directory's entries durable.
void MapVastleggen(const std::string& map);
