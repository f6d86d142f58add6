#include "highscore/netwerk_schijf.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "highscore/eerste_regel.h"

namespace {

// The f_type of statfs for the file systems whose files other machines share.
constexpr std::array<std::uint32_t, 16> kGedeeld = {
    0x65735546,  // FUSE: sshfs, bindfs, rclone, gvfs...
    0x6969,      // NFS
    0xfe534d42,  // SMB2
    0xff534d42,  // CIFS
    0x517b,      // SMB (the old client)
    0x564c,      // NCP (NetWare)
    0x73757245,  // Coda
    0x5346414f,  // AFS (OpenAFS)
    0x6b414653,  // AFS (the kernel's kAFS)
    0x00c36400,  // Ceph
    0x01021997,  // 9P (v9fs: virtual machines' shared folders)
    0x786f4256,  // VirtualBox's shared folders
    0x7461636f,  // OCFS2
    0x01161970,  // GFS2
    0x0bd00bd0,  // Lustre
    0x47504653,  // GPFS
};

// The whole of a small file of the system's, read without the iostreams; "" when it cannot be read.
std::string HeelBestand(const char* pad) {
  const int bestand = open(pad, O_RDONLY | O_CLOEXEC);
  if (bestand < 0) return "";
  std::string inhoud;
  std::array<char, 4096> blok{};
  for (ssize_t deel; (deel = read(bestand, blok.data(), blok.size())) != 0;) {
    if (deel < 0 && errno == EINTR) continue;
    if (deel < 0) break;
    inhoud.append(blok.data(), static_cast<std::size_t>(deel));
  }
  close(bestand);
  return inhoud;
}

// Whether the options of a mount, comma-separated, hold `optie` whole.
bool HeeftOptie(const std::string& opties, const std::string& optie) {
  return ("," + opties + ",").find("," + optie + ",") != std::string::npos;
}

}  // namespace

bool LosseCacheVolgens(const std::string& mountinfo, dev_t apparaat) {
  const std::string nummer =
      std::to_string(major(apparaat)) + ":" + std::to_string(minor(apparaat));
  for (std::size_t begin = 0; begin < mountinfo.size();) {
    std::size_t eind = mountinfo.find('\n', begin);
    if (eind == std::string::npos) eind = mountinfo.size();
    // ID, parent, major:minor, root, mount point, options, optional fields, "-", the file
    // system, its source, its own options.
    const std::vector<std::string> velden = Woorden(mountinfo.substr(begin, eind - begin));
    begin = eind + 1;
    const auto streep = std::find(velden.begin(), velden.end(), "-");
    if (velden.size() < 3 || velden[2] != nummer || velden.end() - streep < 4) continue;
    const std::string& soort = streep[1];
    if ((soort == "cifs" || soort == "smb3") && HeeftOptie(streep[3], "cache=loose")) return true;
  }
  return false;
}

bool LosseCache(int bestand) {
  struct stat st {};
  return fstat(bestand, &st) == 0 &&
         LosseCacheVolgens(HeelBestand("/proc/self/mountinfo"), st.st_dev);
}

bool OpNetwerkSchijf(int bestand) {
#ifdef __EMSCRIPTEN__
  // The page's files are the browser's own, no other machine's: so the lock file and the reads
  // past the caches stay out of the page's game.
  (void)bestand;
  return false;
#endif
  struct statfs schijf {};
  if (fstatfs(bestand, &schijf) != 0) return false;
  const auto soort = static_cast<std::uint32_t>(schijf.f_type);
  for (const std::uint32_t gedeeld : kGedeeld) {
    if (soort == gedeeld) return true;
  }
  return false;
}

namespace {

constexpr std::size_t kBlok = 4096;  // O_DIRECT wants whole blocks in an aligned buffer

// Reads the file from its start to its end, or up to `ruimte` bytes: the bytes read, or -1.
ssize_t TotHetEinde(int bestand, unsigned char* buffer, std::size_t ruimte) {
  std::size_t gelezen = 0;
  while (gelezen < ruimte) {
    const ssize_t deel =
        pread(bestand, buffer + gelezen, ruimte - gelezen, static_cast<off_t>(gelezen));
    if (deel < 0 && errno == EINTR) continue;
    if (deel < 0) return -1;
    if (deel == 0) break;
    gelezen += static_cast<std::size_t>(deel);
  }
  return static_cast<ssize_t>(gelezen);
}

// One read of the file opened again, with O_DIRECT where it is taken.
ssize_t OpnieuwLezen(int bestand, unsigned char* bytes, std::size_t lengte, bool& zonderCache) {
  // Through /proc the same file, whatever has happened to its name since; a FIFO opens at once.
  const std::string pad = "/proc/self/fd/" + std::to_string(bestand);
  alignas(kBlok) std::array<unsigned char, kBlok> blok{};
  const std::size_t ruimte = std::min(kBlok, (lengte + kBlok - 1) / kBlok * kBlok);
  ssize_t gelezen = -1;
  for (const int direct : {O_DIRECT, 0}) {
    const int opnieuw = open(pad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | direct);
    if (opnieuw < 0 && errno == EINVAL) continue;  // no O_DIRECT here
    if (opnieuw < 0) return -1;
    gelezen = TotHetEinde(opnieuw, blok.data(), ruimte);
    const int oorzaak = errno;
    close(opnieuw);
    errno = oorzaak;
    zonderCache = direct != 0;
    if (gelezen >= 0 || errno != EINVAL || direct == 0) break;  // EINVAL: O_DIRECT refused
  }
  if (gelezen < 0) return -1;
  const std::size_t deel = std::min(lengte, static_cast<std::size_t>(gelezen));
  std::copy_n(blok.data(), deel, bytes);
  return static_cast<ssize_t>(deel);
}

}  // namespace

ssize_t ServerLezen(int bestand, unsigned char* bytes, std::size_t lengte, bool& zonderCache) {
  const ssize_t gelezen = OpnieuwLezen(bestand, bytes, lengte, zonderCache);
  if (gelezen < 0 || static_cast<std::size_t>(gelezen) == lengte) return gelezen;
  // Even O_DIRECT reads no further than the size the mount caches, and sshfs keeps a file's size
  // for seconds: a table that another machine has just written where there was none reads as
  // empty. Setting the file's times (it is written next anyway) makes the mount ask the server;
  // a file that is only read is left as it is.
  if ((fcntl(bestand, F_GETFL) & O_ACCMODE) == O_RDONLY || futimens(bestand, nullptr) != 0) {
    return gelezen;
  }
  return OpnieuwLezen(bestand, bytes, lengte, zonderCache);
}
