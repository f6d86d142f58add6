// Everything a terminal's keyboard sends, turned into the key codes of the keyboard buffer. Plain
// code fed bytes and their moment of arrival, without a terminal, so every sequence can be
// checked from a table.
//
// The bytes are read by the grammar of escape sequences, never by a list of known ones: CSI
// (ESC [ parameters intermediates final), SS3 (ESC O final), the strings OSC, DCS, SOS, PM and
// APC (swallowed up to BEL or ESC \), and ESC with one character (Alt and that key). Where the
// grammar would read ESC ESC [ or ESC ESC O as Esc and then a sequence, it reads Alt and that
// sequence's key, as rxvt sends Alt with a cursor, editing or function key (and tmux passes on). A
// sequence that is no key (mouse, focus, paste markers, replies) gives nothing; one that is a key
// the PC lacks gives kOnbekend. A lone ESC is Esc once the Esc delay has passed without a byte
// after it; a sequence cut off by that delay is dropped.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "console/tijd.h"

namespace console {

class ToetsDecoder {
 public:
  // The bytes after an ESC, or after the last byte of an unfinished sequence, come within this
  // long; an arrow key's bytes come far closer, a person's next key later.
  static constexpr Tijdstip kEscWacht = 25'000'000;

  // The characters of the bytes 0x80-0xFF in a character set of one byte each (0: none).
  using Tekenset = std::array<char32_t, 128>;

  // Input in UTF-8.
  ToetsDecoder() = default;
  // Input in the one-byte character set `bovenste`.
  explicit ToetsDecoder(const Tekenset& bovenste);

  // The keys completed by `bytes`, which arrived at `nu`: one character each, or "\0" and the PC
  // scan code, kOnbekend for a key the PC has no code for.
  std::vector<std::string> Lees(std::string_view bytes, Tijdstip nu);
  // The keys that the Esc delay completes by `nu` without another byte: a lone Esc. A cut-off
  // sequence is dropped.
  std::vector<std::string> Verstreken(Tijdstip nu);
  // When Verstreken next has something to decide; kNooit while nothing is held.
  Tijdstip Beslismoment() const;

 private:
  enum class Stand {
    Grond,          // between keys
    Esc,            // after an ESC
    EscEsc,         // after two: Esc twice, or Alt and the sequence that follows
    Csi,            // after ESC [: parameters and intermediates in reeks_
    LinuxF,         // after ESC [ [: the Linux console's F1-F5 letter comes next
    Muis,           // after ESC [ M: `muisBytes_` more bytes of an X10 mouse report
    Ss3,            // after ESC O: parameters in reeks_
    Tekenreeks,     // inside OSC, DCS, SOS, PM or APC
    TekenreeksEsc,  // an ESC inside one: ESC \ ends it
    Utf8,           // inside a multibyte character, its bytes in reeks_
  };

  void Byte(unsigned char byte, std::vector<std::string>& toetsen);
  void NaEsc(unsigned char byte, std::vector<std::string>& toetsen);
  void InCsi(unsigned char byte, std::vector<std::string>& toetsen);
  void InSs3(unsigned char byte, std::vector<std::string>& toetsen);
  void InUtf8(unsigned char byte, std::vector<std::string>& toetsen);
  // A complete key of a sequence, Alt and that key when an ESC came before the sequence.
  void Sequentie(std::string toets, std::vector<std::string>& toetsen);
  // A byte of 0x80 or more where a character starts.
  void HoogByte(unsigned char byte, std::vector<std::string>& toetsen);
  // The sequence so far is broken off by `byte`, which is read afresh.
  void Afbreken(unsigned char byte, std::vector<std::string>& toetsen);

  Stand stand_ = Stand::Grond;
  std::string reeks_;  // the bytes of the sequence held, after its introducer
  bool alt_ = false;   // the character or sequence being read came after an ESC: Alt and it
  std::size_t muisBytes_ = 0;
  Tijdstip laatste_ = 0;  // when the last byte of what is held arrived
  bool utf8_ = true;
  Tekenset bovenste_{};
};

}  // namespace console
