/*
 * Keeps classes and game tokens as small files, so the file system holds all the state and also
 * settles races between requests. A class is a folder with a two-line file, name and then key; a
 * token is a file whose name is the token and whose content is the seed. Issuing a token first
 * sweeps out the expired ones and counts the rest; redeeming one reads its file and then removes
 * it. Codes and tokens that come from outside must pass IsCode before they become part of a path.
 */
#include "server/klassen.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "server/bestanden.h"
#include "server/codes.h"

namespace {

constexpr std::size_t kGrootsteNaam = 60;
constexpr int kTokensPerKlas = 2000;  // out at once: thirty pupils' games of a school week
constexpr std::time_t kTokenLeeftijd = 7 * 24 * 3600;

std::string KlasBestand(const std::string& klasMap) {
  return klasMap + "/klas";
}

std::string TokenMap(const std::string& map, const std::string& code) {
  return KlasMap(map, code) + "/tokens";
}

// The age is counted from the file's last modification, which is when the token was written.
bool Verlopen(const struct stat& st) {
  return std::time(nullptr) - st.st_mtime > kTokenLeeftijd;
}

// The tokens out, each older than a week removed on the way.
int TokensTellen(const std::string& tokenMap) {
  DIR* map = opendir(tokenMap.c_str());
  if (map == nullptr) return 0;
  int aantal = 0;
  while (const dirent* item = readdir(map)) {
    struct stat st {};
    // The length and alphabet test also skips "." and "..", so only files named like a token are
    // counted or removed.
    if (!IsCode(item->d_name, kTokenTekens) || fstatat(dirfd(map), item->d_name, &st, 0) != 0) {
      continue;
    }
    if (Verlopen(st)) {
      unlinkat(dirfd(map), item->d_name, 0);
    } else {
      ++aantal;
    }
  }
  closedir(map);
  return aantal;
}

std::string ZaadTekst(double zaad) {
  char tekst[32];
  std::snprintf(tekst, sizeof tekst, "%.6f", zaad);
  return tekst;
}

}  // namespace

// Refusing control characters also keeps newlines out, which the class file needs because it
// separates name and key by line. The limit counts bytes, so an é in UTF-8 takes two of the 60.
bool IsKlasNaam(const std::string& naam) {
  if (naam.empty() || naam.size() > kGrootsteNaam) return false;
  for (const char c : naam) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7f) return false;
  }
  return true;
}

std::string KlasMap(const std::string& map, const std::string& code) {
  return map + "/" + code;
}

std::optional<Klas> KlasMaken(const std::string& map, const std::string& naam, std::string& reden) {
  if (!IsKlasNaam(naam)) {
    reden = "a class's name is 1 to 60 bytes without control characters";
    return std::nullopt;
  }
  std::error_code fout;
  std::filesystem::create_directories(map, fout);
  Klas klas{WillekeurigeCode(kCodeTekens), naam, WillekeurigeCode(kSleutelTekens)};
  if (klas.code.empty() || klas.sleutel.empty()) {
    reden = "the system gave no random numbers";
    return std::nullopt;
  }
  const std::string klasMap = KlasMap(map, klas.code);
  // mkdir fails on an existing folder, so a code drawn twice gives an error and leaves the older
  // class alone. The class file is written last: until it is there, KlasLezen does not see the
  // folder as a class.
  if (mkdir(klasMap.c_str(), 0700) != 0 || mkdir((klasMap + "/tokens").c_str(), 0700) != 0 ||
      !BestandMaken(KlasBestand(klasMap), naam + "\n" + klas.sleutel + "\n")) {
    reden = "cannot write in " + map;
    return std::nullopt;
  }
  // BestandMaken has synced the class's own folder; this syncs the store, where the entry of the
  // new folder stands.
  MapVastleggen(map);
  return klas;
}

std::optional<Klas> KlasLezen(const std::string& map, const std::string& code) {
  if (!IsCode(code, kCodeTekens)) return std::nullopt;
  const auto inhoud = BestandLezen(KlasBestand(KlasMap(map, code)), 256);
  if (!inhoud) return std::nullopt;
  const std::size_t eerste = inhoud->find('\n');
  // If no newline was found, eerste + 1 wraps to 0 and this searches from the start, again in
  // vain; the next line then refuses the file.
  const std::size_t tweede = inhoud->find('\n', eerste + 1);
  if (eerste == std::string::npos || tweede == std::string::npos) return std::nullopt;
  // For "4B\nkey\n" the newlines are at 2 and 6, so the name is the first 2 bytes and the key the
  // 3 bytes from 3.
  return Klas{code, inhoud->substr(0, eerste), inhoud->substr(eerste + 1, tweede - eerste - 1)};
}

bool HeeftKlassen(const std::string& map) {
  std::error_code fout;
  // A store that cannot be opened sets `fout` and gives an empty range, so the answer is false.
  // Other entries in the store fail KlasLezen's test of the code and are passed over.
  for (const auto& item : std::filesystem::directory_iterator(map, fout)) {
    if (KlasLezen(map, item.path().filename().string())) return true;
  }
  return false;
}

std::optional<Token> TokenUitgeven(const std::string& map, const std::string& code) {
  const std::string tokenMap = TokenMap(map, code);
  // Counting also deletes expired tokens, so a class at its limit gets room again as old ones pass
  // a week.
  if (TokensTellen(tokenMap) >= kTokensPerKlas) return std::nullopt;
  Token token{WillekeurigeCode(kTokenTekens), WillekeurigZaad()};
  if (token.token.empty() ||
      !BestandMaken(tokenMap + "/" + token.token, ZaadTekst(token.zaad) + "\n")) {
    return std::nullopt;
  }
  return token;
}

// Checks `token` but not `code`, which the caller must have checked already, for instance through
// KlasLezen.
std::optional<double> TokenInnemen(const std::string& map, const std::string& code,
                                   const std::string& token) {
  if (!IsCode(token, kTokenTekens)) return std::nullopt;
  const std::string pad = TokenMap(map, code) + "/" + token;
  struct stat st {};
  // Contents and age are fetched before the unlink, since afterwards the path leads nowhere.
  const auto inhoud = BestandLezen(pad, 64);
  if (!inhoud || stat(pad.c_str(), &st) != 0) return std::nullopt;
  // Of two requests with one token, only one removes it.
  if (unlink(pad.c_str()) != 0 || Verlopen(st)) return std::nullopt;
  // Makes the removal last through a crash; otherwise a used token could reappear and be redeemed
  // again.
  MapVastleggen(TokenMap(map, code));
  char* einde = nullptr;
  const double zaad = std::strtod(inhoud->c_str(), &einde);
  // strtod leaves `einde` at the start when it finds no number. By now the token is gone, so a
  // file with an unusable seed is used up as well.
  if (einde == inhoud->c_str() || zaad < 0 || zaad >= 86400) return std::nullopt;
  return zaad;
}

// Writes a new file under the old name, so the token's week starts again, and the class's token
// limit is not tested here.
void TokenTeruggeven(const std::string& map, const std::string& code, const Token& token) {
  BestandMaken(TokenMap(map, code) + "/" + token.token, ZaadTekst(token.zaad) + "\n");
}
