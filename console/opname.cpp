/*
 * Writes a recording of a game as text and reads it back within limits the caller gives. A head
 * with the display kind and the start state in hex comes first, then one word per item: a time
 * (t), a wait with its keys (w) or a setting (s). Moments are stored as steps in microseconds
 * since the last timed item, so writer and reader each carry a running moment that starts at 0 and
 * must pass through the items in order. Reading stops at the first fault and then gives a reason
 * and an empty recording.
 */
#include "console/opname.h"

#include <charconv>

namespace console {
namespace {

constexpr std::string_view kMerk = "LWI1";
constexpr Tijdstip kMicro = 1000;
constexpr char kHex[] = "0123456789abcdef";

void HexErbij(std::string& tekst, std::string_view bytes) {
  for (const char c : bytes) {
    // Unsigned, or a byte from 80h up could give a negative index below.
    const auto b = static_cast<unsigned char>(c);
    tekst += kHex[b >> 4];
    tekst += kHex[b & 15];
  }
}

int HexCijfer(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Hex digits to bytes; false for an odd count or a character that is no lowercase hex digit.
bool UitHex(std::string_view hex, std::string& bytes) {
  if (hex.size() % 2 != 0) return false;
  bytes.clear();
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int hoog = HexCijfer(hex[i]);
    const int laag = HexCijfer(hex[i + 1]);
    if (hoog < 0 || laag < 0) return false;
    bytes += static_cast<char>(hoog << 4 | laag);
  }
  return true;
}

bool IsScheiding(char c) {
  return c == ' ' || c == '\n';
}

// The text in words apart by blanks or line ends, each looked at once.
class Woorden {
 public:
  explicit Woorden(std::string_view tekst) : rest_(tekst) {}
  // A word given out is never empty, on which Item relies when it looks at the first character. It
  // is a view into the text, not a copy.
  bool Volgend(std::string_view& woord) {
    while (!rest_.empty() && IsScheiding(rest_.front())) rest_.remove_prefix(1);
    if (rest_.empty()) return false;
    std::size_t lengte = 0;
    while (lengte < rest_.size() && !IsScheiding(rest_[lengte])) ++lengte;
    woord = rest_.substr(0, lengte);
    rest_.remove_prefix(lengte);
    return true;
  }

 private:
  std::string_view rest_;
};

// A key as the keyboard buffer holds it: one character that is not NUL, or NUL and a scan code.
bool IsToets(const std::string& toets) {
  return (toets.size() == 1 && toets[0] != '\0') || (toets.size() == 2 && toets[0] == '\0');
}

struct Lezer {
  const OpnameGrenzen& grenzen;
  Opname& opname;
  std::string fout;
  Tijdstip vorige = 0;
  std::size_t toetsen = 0;

  bool Fout(std::string reden) {
    fout = std::move(reden);
    return false;
  }

  // A step in µs, up to the limit of the recording's length.
  bool Stap(std::string_view cijfers, Tijdstip& tijd) {
    std::uint64_t stap = 0;
    // No digits mean a step of 0, which GebeurtenisSchrijven leaves out.
    if (!cijfers.empty()) {
      const auto [einde, fc] =
          std::from_chars(cijfers.data(), cijfers.data() + cijfers.size(), stap);
      if (fc != std::errc{} || einde != cijfers.data() + cijfers.size()) {
        return Fout("a time step is no number");
      }
    }
    // Compared by dividing what is left of the length, so a huge step is refused before the
    // multiplication could overflow. With a limit of 10 s and 4 s gone, 6000000 is the largest
    // step taken.
    if (stap > static_cast<std::uint64_t>((grenzen.duur - vorige) / kMicro)) {
      return Fout("the game lasts too long");
    }
    tijd = vorige + static_cast<Tijdstip>(stap) * kMicro;
    vorige = tijd;
    return true;
  }

  bool Toetsen(std::string_view lijst, std::vector<std::string>& uit) {
    while (!lijst.empty()) {
      const std::size_t komma = lijst.find(',');
      std::string toets;
      if (!UitHex(lijst.substr(0, komma), toets) || !IsToets(toets)) return Fout("a key is no key");
      if (uit.size() == grenzen.toetsenPerWacht) return Fout("too many keys in one wait");
      if (++toetsen > grenzen.toetsen) return Fout("too many keys");
      // The allowance grows by whole seconds of recorded time: with 20 keys ahead and 10 a second,
      // 40 keys may have come by 2.5 s. Stap must have moved vorige to this wait's moment first.
      if (toetsen > grenzen.toetsenVooruit +
                        grenzen.toetsenPerSeconde * static_cast<std::size_t>(vorige / kSeconde)) {
        return Fout("keys faster than a hand types");
      }
      uit.push_back(std::move(toets));
      if (komma == std::string_view::npos) break;
      lijst.remove_prefix(komma + 1);
      // A comma calls for another key; without this test the loop would end here and accept the
      // list.
      if (lijst.empty()) return Fout("a key is no key");
    }
    return true;
  }

  bool Item(std::string_view woord) {
    Gebeurtenis g;
    const std::string_view rest = woord.substr(1);
    switch (woord.front()) {
      case 't':
        g.soort = Gebeurtenis::Soort::Tijd;
        if (!Stap(rest, g.tijd)) return false;
        break;
      case 'w': {
        g.soort = Gebeurtenis::Soort::Invoer;
        const std::size_t dubbel = rest.find(':');
        // Without a colon the whole rest is the step, since substr cuts npos to the end.
        if (!Stap(rest.substr(0, dubbel), g.tijd)) return false;
        if (dubbel != std::string_view::npos) {
          // Toetsen takes an empty list as good, so a colon with nothing behind it is refused
          // here.
          if (dubbel + 1 == rest.size()) return Fout("a key is no key");
          if (!Toetsen(rest.substr(dubbel + 1), g.toetsen)) return false;
        }
        break;
      }
      case 's':
        g.soort = Gebeurtenis::Soort::Instelling;
        if (rest.size() != 1 || rest[0] < '0' || rest[0] > '9')
          return Fout("a setting is no digit");
        g.waarde = rest[0] - '0';
        break;
      default:
        return Fout("an item of unknown kind");
    }
    if (opname.gebeurtenissen.size() == grenzen.gebeurtenissen) return Fout("too many items");
    opname.gebeurtenissen.push_back(std::move(g));
    return true;
  }

  bool Kop(Woorden& woorden) {
    std::string_view merk, soort, staat;
    if (!woorden.Volgend(merk) || merk != kMerk) return Fout("not a recording of this game");
    if (!woorden.Volgend(soort) || (soort != "k" && soort != "m")) return Fout("no display kind");
    opname.weergave = soort == "m" ? Weergave::Monochroom : Weergave::Kleur;
    // Two hex digits make a byte; the length is tested before anything is decoded.
    if (!woorden.Volgend(staat) || staat.size() > 2 * grenzen.staat ||
        !UitHex(staat, opname.staat)) {
      return Fout("no state of the start");
    }
    return true;
  }
};

}  // namespace

std::string OpnameKop(Weergave weergave, std::string_view staat) {
  std::string kop(kMerk);
  kop += weergave == Weergave::Monochroom ? " m " : " k ";
  HexErbij(kop, staat);
  kop += '\n';
  return kop;
}

void GebeurtenisSchrijven(std::string& tekst, const Gebeurtenis& gebeurtenis, Tijdstip& vorige) {
  if (gebeurtenis.soort == Gebeurtenis::Soort::Instelling) {
    tekst += 's';
    tekst += static_cast<char>('0' + gebeurtenis.waarde);
    tekst += '\n';
    // A setting carries no moment, so vorige stays as it was for the next step.
    return;
  }
  tekst += gebeurtenis.soort == Gebeurtenis::Soort::Tijd ? 't' : 'w';
  // Items at 2 ms and 5 ms give t2000 and t3000; a second one at 5 ms gives a bare t.
  const Tijdstip stap = (gebeurtenis.tijd - vorige) / kMicro;
  if (stap != 0) tekst += std::to_string(stap);
  vorige = gebeurtenis.tijd;
  for (std::size_t i = 0; i < gebeurtenis.toetsen.size(); ++i) {
    // The key A and then Enter, with a step of 0, become w:41,0d.
    tekst += i == 0 ? ':' : ',';
    HexErbij(tekst, gebeurtenis.toetsen[i]);
  }
  tekst += '\n';
}

std::string OpnameSchrijven(const Opname& opname) {
  std::string tekst = OpnameKop(opname.weergave, opname.staat);
  Tijdstip vorige = 0;
  for (const Gebeurtenis& g : opname.gebeurtenissen) GebeurtenisSchrijven(tekst, g, vorige);
  return tekst;
}

GelezenOpname OpnameLezen(std::string_view tekst, const OpnameGrenzen& grenzen) {
  GelezenOpname gelezen;
  Lezer lezer{grenzen, gelezen.opname, {}};
  if (tekst.size() > grenzen.bytes) {
    gelezen.fout = "the recording is too large";
    return gelezen;
  }
  Woorden woorden(tekst);
  bool goed = lezer.Kop(woorden);
  for (std::string_view woord; goed && woorden.Volgend(woord);) goed = lezer.Item(woord);
  gelezen.goed = goed;
  gelezen.fout = std::move(lezer.fout);
  // The reader fills the result directly, so what came before the fault is cleared away.
  if (!goed) gelezen.opname = Opname{};
  return gelezen;
}

}  // namespace console
