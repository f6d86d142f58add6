// The texts the server answers with: JSON of its own few shapes, the teacher's page, hex.
#pragma once

#include <string>
#include <string_view>

// A JSON string, quotes included.
std::string JsonTekst(std::string_view utf8);

// The bytes in lowercase hex.
std::string Hex(std::string_view bytes);

// {"fout": reden}
std::string JsonFout(std::string_view reden);

// Text for HTML, its five special characters escaped.
std::string Html(std::string_view utf8);

// The teacher's page: the class's name, its ten rows each with a button that removes it, and a
// link that downloads LANDWIJ.HS. `tabel` is the file's 190 bytes.
std::string LeraarPagina(const std::string& code, const std::string& sleutel,
                         const std::string& naam, const std::string& tabel);
