/*
 * Turns stored bytes and plain texts into what the server sends: JSON strings, hex and the
 * teacher's HTML page. The page is built by cutting the table into fixed records; each record's
 * name is decoded from CP437 and escaped, its score is decoded from four bytes, and both land in a
 * table row with its own delete form. Nothing here keeps state, so the result depends on the
 * arguments alone.
 */
#include "server/antwoorden.h"

#include <cstdint>
#include <cstdio>

#include "console/cp437.h"

namespace {

// A record is 15 bytes of name followed by 4 bytes of score.
constexpr std::size_t kRecord = 19;
constexpr std::size_t kNaam = 15;

// The score is stored low byte first, so the loop runs from the last byte back to the sixteenth:
// 2C 01 00 00 gives 300. The shifting is done unsigned, and the cast at the end brings back
// negative scores.
std::int32_t Score(std::string_view record) {
  std::uint32_t score = 0;
  for (std::size_t i = kRecord; i > kNaam; --i) {
    score = score << 8 | static_cast<unsigned char>(record[i - 1]);
  }
  return static_cast<std::int32_t>(score);
}

// A row's name as the game shows it: CP437, NUL as a blank, the trailing blanks off.
std::string Naam(std::string_view record) {
  std::string naam(record.substr(0, kNaam));
  for (char& c : naam) {
    if (c == '\0') c = ' ';
  }
  // For a name of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // string is erased. The NULs must have become blanks before this, or they would stop the
  // trimming.
  naam.erase(naam.find_last_not_of(' ') + 1);
  return console::NaarUtf8(naam);
}

// `code` and `sleutel` go into the markup as they are, so they must be made of characters that
// mean nothing in HTML or a URL; the name may hold anything and passes through Html. `rang` counts
// from 1, as RijVerwijderen expects its row.
std::string Rij(const std::string& code, const std::string& sleutel, std::string_view record,
                int rang) {
  return "<tr><td>" + std::to_string(rang) + ".</td><td>" + Html(Naam(record)) + "</td><td>" +
         std::to_string(Score(record)) + "</td><td><form method=\"post\" action=\"/klas/" + code +
         "/verwijder\"><input type=\"hidden\" name=\"leraar\" value=\"" + sleutel +
         "\"><input type=\"hidden\" name=\"rij\" value=\"" + std::to_string(rang) +
         "\"><button>Verwijderen</button></form></td></tr>\n";
}

}  // namespace

std::string JsonTekst(std::string_view utf8) {
  std::string uit = "\"";
  for (const char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      uit += '\\';
      uit += c;
    } else if (b < 0x20) {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", b);
      uit += code;
    } else {
      uit += c;
    }
  }
  return uit + "\"";
}

std::string Hex(std::string_view bytes) {
  static constexpr char kCijfers[] = "0123456789abcdef";
  std::string uit;
  for (const char c : bytes) {
    // The high half comes first, so 0x2F gives "2f". Without the cast a byte from 0x80 up could be
    // negative as a char and index before the digits.
    uit += kCijfers[static_cast<unsigned char>(c) >> 4];
    uit += kCijfers[static_cast<unsigned char>(c) & 15];
  }
  return uit;
}

std::string JsonFout(std::string_view reden) {
  return "{\"fout\":" + JsonTekst(reden) + "}";
}

// Each input character is looked at once, so the & of an entity just written is not escaped again.
std::string Html(std::string_view utf8) {
  std::string uit;
  for (const char c : utf8) {
    switch (c) {
      case '&':
        uit += "&amp;";
        break;
      case '<':
        uit += "&lt;";
        break;
      case '>':
        uit += "&gt;";
        break;
      case '"':
        uit += "&quot;";
        break;
      case '\'':
        uit += "&#39;";
        break;
      default:
        uit += c;
    }
  }
  return uit;
}

std::string LeraarPagina(const std::string& code, const std::string& sleutel,
                         const std::string& naam, const std::string& tabel) {
  std::string pagina =
      "<!DOCTYPE html>\n<html lang=\"nl\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
      "<title>" +
      Html(naam) + " - LANDWIJZER</title></head><body>\n<h1>HOOGSTE SCORES van " + Html(naam) +
      "</h1>\n<table>\n";
  for (int rang = 1; rang <= 10; ++rang) {
    // Rank 3 starts at byte 38. `tabel` must hold all ten records, because substr throws when it
    // starts past the end and Score indexes up to the record's last byte.
    const std::size_t begin = static_cast<std::size_t>(rang - 1) * kRecord;
    pagina += Rij(code, sleutel, std::string_view(tabel).substr(begin, kRecord), rang);
  }
  return pagina + "</table>\n<p><a href=\"/klas/" + code + "/LANDWIJ.HS?leraar=" + sleutel +
         "\" download=\"LANDWIJ.HS\">LANDWIJ.HS downloaden</a></p>\n</body></html>\n";
}
