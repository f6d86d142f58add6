#include "highscore/score_bestand.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <span>
#include <string>

#include "highscore/bestand_slot.h"
#include "highscore/fout_afhandeling.h"
#include "highscore/link_regel.h"
#include "highscore/netwerk_schijf.h"
#include "state/spel_toestand.h"

namespace {

constexpr char kBestandsNaam[] = "LANDWIJ.HS";
constexpr std::size_t kRecordLengte = 19;

// The error number of a failure of the operating system, by what the player can do about it.
std::int16_t FoutNummer(int oorzaak) {
  switch (oorzaak) {
    case ENOENT:
      return kBestandNietGevonden;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kSchijfVol;
    case EACCES:
    case EPERM:
    case EROFS:
      return kToegangGeweigerd;
    case ENXIO:
    case ENODEV:
    case EBUSY:
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
      return kSchijfNietGereed;
    case EIO:
#ifdef EMEDIUMTYPE
    case EMEDIUMTYPE:
#endif
      return kSchijfMediumFout;
    default:
      return kBestandsToegangFout;
  }
}

void Meld(int oorzaak) {
  FoutAfhandeling(FoutNummer(oorzaak));
}

// The directory of the file open now, for its lock file; whether it may only be read; whether a
// read of it, on a file system that other machines share, went through a cache that may hold
// another machine's old table.
int tabelMap = -1;
bool alleenLezen = false;
bool cacheOnzeker = false;

// Closes the file and lets go of its lock: the lock file only after the file's last bytes went
// out with the close. Gives what close gave.
int Dichtdoen(int bestand) {
  const int uitkomst = close(bestand);
  const int oorzaak = errno;
  Ontgrendelen();
  if (tabelMap >= 0) close(tabelMap);
  tabelMap = -1;
  errno = oorzaak;
  return uitkomst;
}

}  // namespace

int ScoreBestandOpenen() {
  const GeopendeTabel tabel = OpenenVolgensLinkRegel(kBestandsNaam);
  if (tabel.bestand < 0) {
    Meld(errno);
    return -1;
  }
  tabelMap = tabel.map;
  alleenLezen = tabel.alleenLezen;
  cacheOnzeker = OpNetwerkSchijf(tabel.bestand) && LosseCache(tabel.bestand);
  if (!Vergrendelen(tabel.bestand, tabel.map, tabel.naam)) {
    Dichtdoen(tabel.bestand);
    FoutAfhandeling(kBestandInGebruik);
    return -1;
  }
  return tabel.bestand;
}

bool AlleenLezen() {
  return alleenLezen;
}

bool CacheOnzeker() {
  return cacheOnzeker;
}

namespace {

// Reads the bytes from offset `begin` into `bytes`; what lies past the end of the file stays
// as it is. False after handing a failure to the trap.
bool BytesLezen(int bestand, off_t begin, std::span<unsigned char> bytes) {
  std::size_t gelezen = 0;
  while (gelezen < bytes.size()) {
    // On a file that failed to open (-1) this fails with EBADF: a silent error, the row stays.
    const ssize_t deel = pread(bestand, bytes.data() + gelezen, bytes.size() - gelezen,
                               begin + static_cast<off_t>(gelezen));
    if (deel == 0) break;
    if (deel < 0) {
      if (errno == EINTR) continue;
      Meld(errno);
      return false;
    }
    gelezen += static_cast<std::size_t>(deel);
  }
  return true;
}

// The bytes as the server holds them, on a file system that other machines share; what lies past
// the end of the file stays as it is. False after handing a failure to the trap.
bool ServerBytesLezen(int bestand, std::span<unsigned char> bytes) {
  bool zonderCache = false;
  if (ServerLezen(bestand, bytes.data(), bytes.size(), zonderCache) < 0) {
    Meld(errno);
    return false;
  }
  // What the page cache holds may be another machine's old table.
  if (!zonderCache) cacheOnzeker = true;
  return true;
}

// Row `n` from its record's bytes.
void Ontleden(const unsigned char* record, int n) {
  Spel.HoogsteNaam[n].assign(record, record + kNaamLengte);
  std::uint32_t score = 0;
  for (std::size_t i = kRecordLengte; i > kNaamLengte; --i) score = score << 8 | record[i - 1];
  Spel.HoogsteScore[n] = static_cast<std::int32_t>(score);
}

}  // namespace

bool RecordsLezen(int bestand) {
  std::array<unsigned char, kHoogsteScoreRijen * kRecordLengte> blok{};
  if (!(OpNetwerkSchijf(bestand) ? ServerBytesLezen(bestand, blok)
                                 : BytesLezen(bestand, 0, blok))) {
    return false;
  }
  for (int n = 1; n <= kHoogsteScoreRijen; ++n) {
    Ontleden(blok.data() + static_cast<std::size_t>(n - 1) * kRecordLengte, n);
  }
  return true;
}

bool RecordsSchrijven(int bestand) {
  std::array<unsigned char, kHoogsteScoreRijen * kRecordLengte> blok;
  for (int n = 1; n <= kHoogsteScoreRijen; ++n) {
    unsigned char* record = blok.data() + (n - 1) * kRecordLengte;
    const std::string& naam = Spel.HoogsteNaam[n];
    for (std::size_t i = 0; i < kNaamLengte; ++i)
      record[i] = i < naam.size() ? static_cast<unsigned char>(naam[i]) : ' ';
    const auto score = static_cast<std::uint32_t>(Spel.HoogsteScore[n]);
    for (std::size_t i = 0; i < 4; ++i)
      record[kNaamLengte + i] = static_cast<unsigned char>(score >> (8 * i));
  }
  // One write in place: the 190 bytes lie in the first sector and page of the file, so a full
  // disk or an interrupted program leaves the old records or the new ones, never a mix. Writing
  // in place keeps the bytes after the records, the permissions, the owner and every link.
  std::size_t geschreven = 0;
  while (geschreven < blok.size()) {
    const ssize_t deel = pwrite(bestand, blok.data() + geschreven, blok.size() - geschreven,
                                static_cast<off_t>(geschreven));
    if (deel > 0) {
      geschreven += static_cast<std::size_t>(deel);
      continue;
    }
    if (deel < 0 && errno == EINTR) continue;
    if (deel < 0) {
      Meld(errno);
    } else {
      FoutAfhandeling(kSchijfVol);  // the file takes no more bytes
    }
    return false;
  }
  int uitkomst;
  do {
    uitkomst = fsync(bestand);
  } while (uitkomst != 0 && errno == EINTR);
  // A device (a link to one) cannot be synced and says so with EINVAL or EROFS: nothing is lost.
  if (uitkomst != 0 && errno != EINVAL && errno != EROFS) {
    Meld(errno);
    return false;
  }
  return true;
}

bool ScoreBestandSluiten(int bestand) {
  if (bestand < 0) return true;
  // After EINTR the descriptor is closed all the same: nothing to retry or report.
  if (Dichtdoen(bestand) != 0 && errno != EINTR) {
    Meld(errno);
    return false;
  }
  return true;
}

void ScoreBestandLoslaten(int bestand) {
  if (bestand >= 0) Dichtdoen(bestand);
}

void NietBewaard() {
  FoutAfhandeling(kToegangGeweigerd);
}
