// The table in memory as the 190 bytes of LANDWIJ.HS and back, by the file's own reading and
// writing (through a file of the moment), for what travels between the page and a class's server.
#pragma once

#include <string>
#include <string_view>

// `HoogsteNaam` and `HoogsteScore` as the file would hold them; empty when no file could be made.
std::string TabelBytes();

// The table from such bytes; false (the table as it was) unless they are exactly ten records.
bool TabelUitBytes(std::string_view bytes);
