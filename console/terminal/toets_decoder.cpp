#include "console/terminal/toets_decoder.h"

#include <optional>

#include "console/cp437.h"
#include "console/toetsen.h"

namespace console {
namespace {

// The bytes of a sequence kept for reading it; a longer one is still swallowed whole.
constexpr std::size_t kLangsteReeks = 32;

constexpr unsigned char kEscByte = 0x1B;
constexpr unsigned char kBel = 0x07;

// Alt and an extended key as the PC's BIOS gives it: the function keys, cursor and editing keys
// have Alt codes of their own; every other key with Alt has none.
std::string AltUitgebreid(const std::string& toets) {
  if (toets.size() != 2 || toets[0] != '\0') return kOnbekend;
  const auto scancode = static_cast<unsigned char>(toets[1]);
  if (scancode >= 59 && scancode <= 68) return Uitgebreid(scancode + 45);   // F1-F10
  if (scancode == 133 || scancode == 134) return Uitgebreid(scancode + 6);  // F11, F12
  // Home Up PgUp, Left, Right, End Down PgDn Ins Del: their scan codes plus 80.
  if ((scancode >= 71 && scancode <= 73) || scancode == 75 || scancode == 77 ||
      (scancode >= 79 && scancode <= 83)) {
    return Uitgebreid(scancode + 80);
  }
  return kOnbekend;
}

// The numbers of a sequence's parameters ("1;5": 1 and 5, an empty one 0), or nothing when
// it holds other bytes: a private marker (< = > ?), sub-parameters or intermediates, which no
// key of ours sends.
std::optional<std::vector<int>> Getallen(std::string_view reeks) {
  std::vector<int> getallen(1, 0);
  for (const char teken : reeks) {
    if (teken == ';') {
      getallen.push_back(0);
    } else if (teken >= '0' && teken <= '9') {
      if (getallen.back() < 100'000) getallen.back() = getallen.back() * 10 + (teken - '0');
    } else {
      return std::nullopt;
    }
  }
  return getallen;
}

// Whether a key's parameters carry a modifier (xterm's second number, 2 Shift ... 8
// Ctrl+Alt+Shift).
bool Gewijzigd(const std::vector<int>& getallen) {
  for (std::size_t i = 1; i < getallen.size(); ++i) {
    if (getallen[i] > 1) return true;
  }
  return false;
}

// The cursor keys, Home, End and F1-F4 by their final letter, as CSI and SS3 both send them;
// "" for another letter.
std::string LetterToets(unsigned char slot) {
  switch (slot) {
    case 'A':
      return kOmhoog;
    case 'B':
      return kOmlaag;
    case 'C':
      return kRechts;
    case 'D':
      return kLinks;
    case 'H':
      return kHome;
    case 'F':
      return kEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return Functietoets(slot - 'P' + 1);
    default:
      return "";
  }
}

// The keys of ESC [ n ~ in the VT220 numbering of xterm, rxvt, screen, tmux and the Linux
// console; a number the PC has no key for is a key all the same.
std::string TildeToets(int nummer) {
  switch (nummer) {
    case 1:
    case 7:
      return kHome;
    case 2:
      return kIns;
    case 3:
      return kDel;
    case 4:
    case 8:
      return kEnd;
    case 5:
      return kPgUp;
    case 6:
      return kPgDn;
    case 23:
    case 24:
      return Functietoets(nummer - 12);
    default:
      break;
  }
  if (nummer >= 11 && nummer <= 15) return Functietoets(nummer - 10);
  if (nummer >= 17 && nummer <= 21) return Functietoets(nummer - 11);
  return kOnbekend;
}

// What a complete CSI sequence is: a key, kOnbekend for a key the PC lacks (a modified one,
// keypad 5, rxvt's Shift and Ctrl forms), or "" for what is no key (mouse reports, focus,
// paste markers, replies).
std::string CsiToets(std::string_view reeks, unsigned char slot) {
  const auto getallen = Getallen(reeks);
  if (!getallen) return "";
  const int eerste = (*getallen)[0];
  const bool gewijzigd = Gewijzigd(*getallen);
  switch (slot) {
    case '~':
      if (eerste == 200 || eerste == 201) return "";  // the start and end of a paste
      return gewijzigd ? kOnbekend : TildeToets(eerste);
    case 'Z':  // Shift+Tab, as the PC gives it
      return gewijzigd ? kOnbekend : Uitgebreid(15);
    case 'E':  // keypad 5 without NumLock
    case 'G':
    case 'a':  // rxvt: Shift and an arrow
    case 'b':
    case 'c':
    case 'd':
    case '^':  // rxvt: Ctrl and a key of the ~ kind
    case '@':
    case 'u':  // a key with modifiers in the fixterms form
      return kOnbekend;
    default:
      break;
  }
  const std::string letter = LetterToets(slot);
  if (letter.empty()) return "";
  return (eerste <= 1 && !gewijzigd) ? letter : kOnbekend;
}

// What a complete SS3 sequence is: the keypad in application mode as a PC keypad with NumLock
// gives it, or a cursor or function key; every SS3 is a key.
std::string Ss3Toets(std::string_view reeks, unsigned char slot) {
  const auto getallen = Getallen(reeks);
  if (!getallen || (*getallen)[0] > 1 || Gewijzigd(*getallen)) return kOnbekend;
  if (slot >= 'p' && slot <= 'y') return std::string(1, static_cast<char>('0' + (slot - 'p')));
  switch (slot) {
    case 'M':
      return kEnter;
    case 'j':
      return "*";
    case 'k':
      return "+";
    case 'l':
      return ",";
    case 'm':
      return "-";
    case 'n':
      return ".";
    case 'o':
      return "/";
    case 'X':
      return "=";
    default:
      break;
  }
  const std::string letter = LetterToets(slot);
  return letter.empty() ? kOnbekend : letter;
}

// The length of the UTF-8 character that `eerste` begins, 0 when it begins none.
std::size_t Utf8Lengte(unsigned char eerste) {
  if (eerste >= 0xC2 && eerste <= 0xDF) return 2;
  if (eerste >= 0xE0 && eerste <= 0xEF) return 3;
  if (eerste >= 0xF0 && eerste <= 0xF4) return 4;
  return 0;
}

}  // namespace

ToetsDecoder::ToetsDecoder(const Tekenset& bovenste) : utf8_(false), bovenste_(bovenste) {}

std::vector<std::string> ToetsDecoder::Lees(std::string_view bytes, Tijdstip nu) {
  std::vector<std::string> toetsen = Verstreken(nu);
  for (const char byte : bytes) Byte(static_cast<unsigned char>(byte), toetsen);
  if (!bytes.empty() && stand_ != Stand::Grond) laatste_ = nu;
  return toetsen;
}

std::vector<std::string> ToetsDecoder::Verstreken(Tijdstip nu) {
  std::vector<std::string> toetsen;
  if (stand_ == Stand::Grond || nu < Beslismoment()) return toetsen;
  if (stand_ == Stand::Esc) toetsen.push_back(kEsc);
  if (stand_ == Stand::EscEsc) toetsen.insert(toetsen.end(), 2, kEsc);
  stand_ = Stand::Grond;
  reeks_.clear();
  alt_ = false;
  return toetsen;
}

Tijdstip ToetsDecoder::Beslismoment() const {
  return stand_ == Stand::Grond ? kNooit : laatste_ + kEscWacht;
}

void ToetsDecoder::Byte(unsigned char byte, std::vector<std::string>& toetsen) {
  switch (stand_) {
    case Stand::Grond:
      if (byte == kEscByte) {
        stand_ = Stand::Esc;
      } else if (byte >= 0x80) {
        HoogByte(byte, toetsen);
      } else {
        toetsen.push_back(Getypt(byte));
      }
      return;
    case Stand::Esc:
      NaEsc(byte, toetsen);
      return;
    case Stand::EscEsc:
      if (byte == '[' || byte == 'O') {
        NaEsc(byte, toetsen);
        alt_ = true;
        return;
      }
      // Esc pressed twice: the first is a key, the second may begin a sequence.
      toetsen.push_back(kEsc);
      NaEsc(byte, toetsen);
      return;
    case Stand::Csi:
      InCsi(byte, toetsen);
      return;
    case Stand::LinuxF:
      if (byte < 0x20 || byte > 0x7E) return Afbreken(byte, toetsen);
      stand_ = Stand::Grond;
      Sequentie(byte >= 'A' && byte <= 'E' ? Functietoets(byte - 'A' + 1) : kOnbekend, toetsen);
      return;
    case Stand::Muis:
      // Button and position, one byte each, whatever their values.
      if (--muisBytes_ == 0) {
        stand_ = Stand::Grond;
        alt_ = false;
      }
      return;
    case Stand::Ss3:
      InSs3(byte, toetsen);
      return;
    case Stand::Tekenreeks:
      if (byte == kBel) stand_ = Stand::Grond;
      if (byte == kEscByte) stand_ = Stand::TekenreeksEsc;
      return;
    case Stand::TekenreeksEsc:
      // ESC \ ends the string; an ESC before anything else ends it and begins a sequence.
      if (byte == '\\') {
        stand_ = Stand::Grond;
        return;
      }
      NaEsc(byte, toetsen);
      return;
    case Stand::Utf8:
      InUtf8(byte, toetsen);
      return;
  }
}

void ToetsDecoder::NaEsc(unsigned char byte, std::vector<std::string>& toetsen) {
  stand_ = Stand::Grond;
  reeks_.clear();
  switch (byte) {
    case '[':
      stand_ = Stand::Csi;
      return;
    case 'O':
      stand_ = Stand::Ss3;
      return;
    case ']':  // OSC
    case 'P':  // DCS
    case 'X':  // SOS
    case '^':  // PM
    case '_':  // APC
      stand_ = Stand::Tekenreeks;
      return;
    case kEscByte:
      stand_ = Stand::EscEsc;
      return;
    default:
      break;
  }
  if (byte >= 0x80) {
    alt_ = true;
    HoogByte(byte, toetsen);
    return;
  }
  toetsen.push_back(MetAlt(byte));
}

void ToetsDecoder::InCsi(unsigned char byte, std::vector<std::string>& toetsen) {
  if (byte >= 0x40 && byte <= 0x7E) {
    stand_ = Stand::Grond;
    if (reeks_.empty() && byte == '[') {
      stand_ = Stand::LinuxF;
    } else if (reeks_.empty() && byte == 'M') {
      stand_ = Stand::Muis;
      muisBytes_ = 3;
    } else {
      Sequentie(CsiToets(reeks_, byte), toetsen);
    }
    return;
  }
  // rxvt ends its Shift forms of the ~ keys on "$", which the grammar calls an intermediate.
  if (byte == '$' && !reeks_.empty() && Getallen(reeks_)) {
    stand_ = Stand::Grond;
    Sequentie(kOnbekend, toetsen);
    return;
  }
  if (byte >= 0x20 && byte <= 0x3F) {
    if (reeks_.size() < kLangsteReeks) reeks_.push_back(static_cast<char>(byte));
    return;
  }
  Afbreken(byte, toetsen);
}

void ToetsDecoder::InSs3(unsigned char byte, std::vector<std::string>& toetsen) {
  if (byte >= 0x30 && byte <= 0x3F) {
    // Modifiers, as older xterms send them (ESC O 5 A).
    if (reeks_.size() < kLangsteReeks) reeks_.push_back(static_cast<char>(byte));
    return;
  }
  if (byte >= 0x20 && byte <= 0x7E) {
    stand_ = Stand::Grond;
    Sequentie(Ss3Toets(reeks_, byte), toetsen);
    return;
  }
  Afbreken(byte, toetsen);
}

void ToetsDecoder::Sequentie(std::string toets, std::vector<std::string>& toetsen) {
  const bool alt = alt_;
  alt_ = false;
  // What is no key (a mouse report, a paste marker) stays none, with Alt or without.
  if (toets.empty()) return;
  toetsen.push_back(alt ? AltUitgebreid(toets) : std::move(toets));
}

void ToetsDecoder::HoogByte(unsigned char byte, std::vector<std::string>& toetsen) {
  if (!utf8_) {
    const char32_t code = bovenste_[byte - 0x80];
    toetsen.push_back(code == 0 || alt_ ? kOnbekend : Getypt(code));
    alt_ = false;
    return;
  }
  if (Utf8Lengte(byte) == 0) {
    // A byte that begins no character: some key was pressed, it types nothing.
    toetsen.push_back(kOnbekend);
    alt_ = false;
    return;
  }
  stand_ = Stand::Utf8;
  reeks_.assign(1, static_cast<char>(byte));
}

void ToetsDecoder::InUtf8(unsigned char byte, std::vector<std::string>& toetsen) {
  if ((byte & 0xC0) != 0x80) {
    toetsen.push_back(kOnbekend);
    Afbreken(byte, toetsen);
    return;
  }
  reeks_.push_back(static_cast<char>(byte));
  if (reeks_.size() < Utf8Lengte(static_cast<unsigned char>(reeks_[0]))) return;
  stand_ = Stand::Grond;
  const auto teken = LeesUtf8(reeks_);
  toetsen.push_back(!teken || alt_ ? kOnbekend : Getypt(teken->code));
  alt_ = false;
}

void ToetsDecoder::Afbreken(unsigned char byte, std::vector<std::string>& toetsen) {
  stand_ = Stand::Grond;
  reeks_.clear();
  alt_ = false;
  Byte(byte, toetsen);
}

}  // namespace console
