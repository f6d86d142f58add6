/*
 * Reads the site's folder into memory once and answers later requests from there. Laden gives each
 * file a type by its extension and a gzipped copy if that is smaller, and stores it under its URL
 * path, where Zoek finds it. Laden must be done before requests come in, since the map has no
 * lock.
 */
#include "server/site.h"

#include <zlib.h>

#include <filesystem>

#include "server/bestanden.h"

namespace {

// 67,108,864 bytes, the limit for one file as well as for all together.
constexpr std::size_t kGrootsteSite = 64 << 20;

std::string TypeVan(const std::string& extensie) {
  static const std::map<std::string, std::string> types = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".wasm", "application/wasm"},
      {".json", "application/json"},
      {".webmanifest", "application/manifest+json"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".ico", "image/x-icon"},
      {".woff2", "font/woff2"},
      {".txt", "text/plain; charset=utf-8"},
  };
  // The extension includes its dot and must match in case.
  const auto gevonden = types.find(extensie);
  return gevonden == types.end() ? "application/octet-stream" : gevonden->second;
}

// The bytes gzipped at the best level; empty when that fails or saves nothing.
std::string Gzip(const std::string& bytes) {
  z_stream z{};
  // 15 + 16: a window of 32 KB with gzip's header.
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
    return {};
  }
  // deflateBound gives the most the result can take, so a single deflate call with Z_FINISH is
  // enough.
  std::string uit(deflateBound(&z, bytes.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(uit.data());
  z.avail_out = static_cast<uInt>(uit.size());
  const bool klaar = deflate(&z, Z_FINISH) == Z_STREAM_END;
  uit.resize(z.total_out);
  deflateEnd(&z);
  return klaar && uit.size() < bytes.size() ? uit : std::string{};
}

}  // namespace

bool Site::Laden(const std::string& map, std::string& reden) {
  std::error_code fout;
  std::size_t gewicht = 0;
  for (auto it = std::filesystem::recursive_directory_iterator(map, fout);
       !fout && it != std::filesystem::recursive_directory_iterator(); it.increment(fout)) {
    if (!it->is_regular_file(fout)) continue;
    auto inhoud = BestandLezen(it->path().string(), kGrootsteSite);
    gewicht += inhoud ? inhoud->size() : 0;
    if (!inhoud || gewicht > kGrootsteSite) {
      reden = "cannot read " + it->path().string() + " (or the site is over 64 MiB)";
      return false;
    }
    // The path from the root with forward slashes: js/a.js under `map` becomes "/js/a.js".
    const std::string pad = "/" + std::filesystem::relative(it->path(), map).generic_string();
    SiteBestand bestand{TypeVan(it->path().extension().string()), std::move(*inhoud), ""};
    bestand.gzip = Gzip(bestand.inhoud);
    bestanden_[pad] = std::move(bestand);
  }
  if (!bestanden_.contains("/index.html")) {
    reden = map + " holds no index.html (build the page first: ./build.sh klas)";
    return false;
  }
  return true;
}

// Looks only in the map and never on disk, so a path that leaves the folder finds nothing. The
// pointer stays good while the Site is unchanged.
const SiteBestand* Site::Zoek(const std::string& pad) const {
  const auto gevonden = bestanden_.find(pad == "/" ? "/index.html" : pad);
  return gevonden == bestanden_.end() ? nullptr : &gevonden->second;
}
