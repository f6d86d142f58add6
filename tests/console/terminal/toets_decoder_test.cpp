// The key decoder on its own: what terminals send, byte by byte and in time, and the key codes of
// the PC keyboard that come out.
#include "console/terminal/toets_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace console {
namespace {

// The keys as the PC's keyboard buffer gives them, written out.
const std::string kEscT = "\x1b";
const std::string kEnterT = "\r";
// NUL and a scan code.
std::string Nul(int scancode) {
  // The count-and-character constructor is needed because a "\0" literal would convert to an empty
  // string. The result is two bytes long for any scan code. Codes above 127, such as 133 for F11,
  // go through char and may become negative there, but the bit pattern that is compared stays the
  // same.
  return std::string(1, '\0') + static_cast<char>(scancode);
}
// A key the PC has no code for.
const std::string kGeenCode = Nul(0);

// Bytes that arrive together, `ms` milliseconds after the start.
struct Stuk {
  // Counted from the start of the case, not from the previous piece: the F5 case with 0, 20 and 40
  // has two gaps of 20 ms.
  int ms;
  std::string bytes;
};

// One row of the table: the pieces go in by rising time, and the keys must come out in exactly
// this order.
struct Geval {
  const char* naam;
  std::vector<Stuk> stukken;
  // One string per key, so {"a", "b"} is two keys and Nul(72) is one key of two bytes. An empty
  // list means that the input is swallowed whole.
  std::vector<std::string> verwacht;
};

// Everything the decoder gives for the pieces, a second of quiet after the last included.
std::vector<std::string> Decodeer(ToetsDecoder& decoder, const std::vector<Stuk>& stukken) {
  std::vector<std::string> toetsen;
  // Outside the loop, because the final quiet second is counted from the time of the last piece.
  Tijdstip nu = 0;
  for (const Stuk& stuk : stukken) {
    // Milliseconds become the nanoseconds of the decoder's clock: 24 ms is 24'000'000. Converting
    // to Tijdstip before multiplying keeps the product out of int.
    nu = Tijdstip{stuk.ms} * 1'000'000;
    // Verstreken is not called between pieces, so Lees has to notice by itself that a delay ran
    // out. With Esc at 0 ms and "a" at 30 ms, the second call must give both Esc and "a", in that
    // order.
    for (auto& toets : decoder.Lees(stuk.bytes, nu)) toetsen.push_back(toets);
  }
  // Forces a decision on whatever is still pending, as one second is far beyond the 25 ms delay. A
  // lone Esc comes out here as a key, while a cut-off sequence such as ESC [ 1 is dropped without
  // one.
  for (auto& toets : decoder.Verstreken(nu + 1'000'000'000)) toetsen.push_back(toets);
  return toetsen;
}

// A readable form of key codes for failure messages.
std::string Toon(const std::vector<std::string>& toetsen) {
  std::string uit;
  for (const auto& toets : toetsen) {
    uit += "[";
    // Going through unsigned char keeps bytes above 127 positive where char is signed. Up shows as
    // "[0 72 ]", with its NUL visible, which printing the raw string would not give.
    for (unsigned char byte : toets) uit += std::to_string(byte) + " ";
    uit += "]";
  }
  return uit;
}

// All bytes share time 0, so no delay can run out between them. A plain literal ends at its first
// NUL on the way to std::string, which is why the Ctrl+Space case passes a string built by count.
std::vector<Stuk> Meteen(std::string bytes) {
  return {{0, std::move(bytes)}};
}

// The Esc cases at the end pin down how time decides. Each new byte restarts the delay: F5 in
// three pieces takes 40 ms in all, yet counts as one key because no gap exceeds 20 ms. Two Escs
// followed by a letter split as Esc and then Alt with the letter, but two Escs before a whole
// cursor or function key sequence make one Alt key.
TEST(ToetsDecoder, GeeftDeCodesVanHetPcToetsenbord) {
  // Some literals are split in two because a hex escape takes every hex digit that follows:
  // "\xc3a" would be one escape and not the byte C3 and an "a". In the X10 mouse cases exactly
  // three bytes after ESC [ M belong to the report, whatever their value, so the letter after them
  // must come out as a key.
  const Geval gevallen[] = {
      // Characters, Enter, Backspace, Tab, Ctrl and a letter.
      {"letters", Meteen("a B~"), {"a", " ", "B", "~"}},
      {"CR and LF are Enter", Meteen("\r\n"), {kEnterT, kEnterT}},
      {"8 and 127 are Backspace", Meteen("\x08\x7f"), {"\b", "\b"}},
      {"Tab", Meteen("\t"), {"\t"}},
      {"Ctrl+A", Meteen("\x01"), {"\x01"}},
      {"Ctrl+Space (NUL)", Meteen(std::string(1, '\0')), {kGeenCode}},
      // UTF-8 as CP437.
      {"e acute", Meteen("é"), {"\x82"}},
      {"e diaeresis, A diaeresis, sharp s", Meteen("ëÄß"), {"\x89", "\x8e", "\xe1"}},
      {"no-break space", Meteen("\u00a0"), {"\xff"}},
      {"euro sign: not in CP437", Meteen("€"), {kGeenCode}},
      {"control-range glyphs work no key",
       Meteen("←♪◘○☺⌂"),
       {kGeenCode, kGeenCode, kGeenCode, kGeenCode, kGeenCode, kGeenCode}},
      {"C1 control", Meteen("\u0085"), {kGeenCode}},
      {"a byte that begins no character", Meteen("\xff"), {kGeenCode}},
      {"a character broken off",
       Meteen("\xc3"
              "a"),
       {kGeenCode, "a"}},
      {"a character split within the delay", {{0, "\xc3"}, {5, "\xa9"}}, {"\x82"}},
      {"a character broken off by the next",
       Meteen("\xc3"
              "é"),
       {kGeenCode, "\x82"}},

      // xterm (and xterm-256color anywhere), keypad mode on.
      {"xterm arrows", Meteen("\x1bOA\x1bOB\x1bOC\x1bOD"), {Nul(72), Nul(80), Nul(77), Nul(75)}},
      {"xterm arrows, normal cursor mode",
       Meteen("\x1b[A\x1b[B\x1b[C\x1b[D"),
       {Nul(72), Nul(80), Nul(77), Nul(75)}},
      {"xterm Home End", Meteen("\x1bOH\x1bOF\x1b[H\x1b[F"), {Nul(71), Nul(79), Nul(71), Nul(79)}},
      {"xterm Ins Del PgUp PgDn",
       Meteen("\x1b[2~\x1b[3~\x1b[5~\x1b[6~"),
       {Nul(82), Nul(83), Nul(73), Nul(81)}},
      {"xterm F1-F4", Meteen("\x1bOP\x1bOQ\x1bOR\x1bOS"), {Nul(59), Nul(60), Nul(61), Nul(62)}},
      {"xterm F5-F12",
       Meteen("\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~"),
       {Nul(63), Nul(64), Nul(65), Nul(66), Nul(67), Nul(68), Nul(133), Nul(134)}},
      {"xterm keypad digits",
       Meteen("\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy"),
       {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
      {"xterm keypad Enter", Meteen("\x1bOM"), {kEnterT}},
      {"xterm keypad * + - . /",
       Meteen("\x1bOj\x1bOk\x1bOm\x1bOn\x1bOo"),
       {"*", "+", "-", ".", "/"}},
      {"xterm Ctrl+Up, Shift+F1, Ctrl+Del: keys without a code",
       Meteen("\x1b[1;5A\x1b[1;2P\x1b[3;5~"),
       {kGeenCode, kGeenCode, kGeenCode}},
      {"xterm Shift+Tab", Meteen("\x1b[Z"), {Nul(15)}},
      {"xterm F13 and up", Meteen("\x1b[25~\x1b[34~"), {kGeenCode, kGeenCode}},
      {"xterm keypad 5 without NumLock", Meteen("\x1bOE\x1b[E"), {kGeenCode, kGeenCode}},
      {"older xterm Ctrl+Up, Shift+F1: the modifier before the final",
       Meteen("\x1bO5A\x1bO2P"),
       {kGeenCode, kGeenCode}},
      // tmux and GNU screen (TERM=tmux-256color, screen).
      {"tmux Home End", Meteen("\x1b[1~\x1b[4~"), {Nul(71), Nul(79)}},
      {"tmux keypad 1 and Enter", Meteen("\x1bOq\x1bOM"), {"1", kEnterT}},
      {"screen F1 F5 F10", Meteen("\x1bOP\x1b[15~\x1b[21~"), {Nul(59), Nul(63), Nul(68)}},
      // The Linux console.
      {"linux F1-F5",
       Meteen("\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"),
       {Nul(59), Nul(60), Nul(61), Nul(62), Nul(63)}},
      {"linux F6 Home End", Meteen("\x1b[17~\x1b[1~\x1b[4~"), {Nul(64), Nul(71), Nul(79)}},
      // rxvt.
      {"rxvt Home End", Meteen("\x1b[7~\x1b[8~"), {Nul(71), Nul(79)}},
      {"rxvt F1-F4",
       Meteen("\x1b[11~\x1b[12~\x1b[13~\x1b[14~"),
       {Nul(59), Nul(60), Nul(61), Nul(62)}},
      {"rxvt keypad", Meteen("\x1bOM\x1bOq\x1bOj"), {kEnterT, "1", "*"}},
      {"rxvt Shift+Ins, Ctrl+Home, Shift+Up, Ctrl+Up",
       Meteen("\x1b[2$\x1b[7^\x1b[a\x1bOa"),
       {kGeenCode, kGeenCode, kGeenCode, kGeenCode}},
      {"rxvt Ctrl+Shift+Ins and Ctrl+Shift+Home end on @",
       Meteen("\x1b[2@\x1b[7@x"),
       {kGeenCode, kGeenCode, "x"}},

      // Alt and a key: NUL and the scan code of Alt with that key.
      {"Alt+Q W P", Meteen("\x1bq\x1bw\x1bp"), {Nul(16), Nul(17), Nul(25)}},
      {"Alt+A J L",
       Meteen("\x1b"
              "a\x1bj\x1bl"),
       {Nul(30), Nul(36), Nul(38)}},
      {"Alt+Z M", Meteen("\x1bz\x1bm"), {Nul(44), Nul(50)}},
      {"Alt+Shift+A is Alt+A",
       Meteen("\x1b"
              "A"),
       {Nul(30)}},
      {"Alt+1 9 0 - =",
       Meteen("\x1b"
              "1\x1b"
              "9\x1b"
              "0\x1b-\x1b="),
       {Nul(120), Nul(128), Nul(129), Nul(130), Nul(131)}},
      {"Alt with other keys has no code",
       Meteen("\x1b;\x1b \x1b\r\x1b\x7f\x1b\x01"),
       {kGeenCode, kGeenCode, kGeenCode, kGeenCode, kGeenCode}},
      {"Alt+e acute",
       Meteen("\x1b"
              "é"),
       {kGeenCode}},
      {"Alt within the delay", {{0, "\x1b"}, {24, "x"}}, {Nul(45)}},
      // ESC before a whole sequence, as rxvt sends Alt with a cursor, editing or function key:
      // the PC's Alt code of that key (Alt+Left 155, Alt+Up 152, Alt+F1 104, Alt+Del 163).
      {"rxvt Alt+Left", Meteen("\x1b\x1b[D"), {Nul(155)}},
      {"rxvt Alt+Up", Meteen("\x1b\x1b[A"), {Nul(152)}},
      {"rxvt Alt+F1", Meteen("\x1b\x1b[11~"), {Nul(104)}},
      {"rxvt Alt+Delete", Meteen("\x1b\x1b[3~"), {Nul(163)}},
      {"rxvt Alt+Home Alt+PgDn Alt+F12",
       Meteen("\x1b\x1b[7~\x1b\x1b[6~\x1b\x1b[24~"),
       {Nul(151), Nul(161), Nul(140)}},
      {"tmux behind rxvt: Alt+Left", Meteen("\x1b\x1bOD"), {Nul(155)}},
      {"rxvt Alt+Down split within the delay", {{0, "\x1b"}, {10, "\x1b"}, {20, "[B"}}, {Nul(160)}},
      {"Alt with a sequence the PC has no Alt code for",
       Meteen("\x1b\x1b[25~\x1b\x1bOq\x1b\x1b[Z"),
       {kGeenCode, kGeenCode, kGeenCode}},
      {"Alt with what is no key gives nothing", Meteen("\x1b\x1b[I\x1b\x1b[M !!a"), {"a"}},

      // What is no key gives nothing.
      {"X10 mouse report", Meteen("\x1b[M !!a"), {"a"}},
      {"X10 mouse report far out",
       Meteen("\x1b[M#\xff\xa0"
              "b"),
       {"b"}},
      {"SGR mouse press and release", Meteen("\x1b[<0;10;5M\x1b[<0;10;5m"), {}},
      {"urxvt mouse report", Meteen("\x1b[32;10;5M"), {}},
      {"focus in and out", Meteen("\x1b[I\x1b[O"), {}},
      {"bracketed paste", Meteen("\x1b[200~ab\r\x1b[201~"), {"a", "b", kEnterT}},
      {"OSC reply ended by BEL", Meteen("\x1b]11;rgb:0000/0000/0000\x07x"), {"x"}},
      {"DCS reply ended by ESC \\", Meteen("\x1bP1$r0m\x1b\\y"), {"y"}},
      {"APC, PM and SOS", Meteen("\x1b_Gi=1\x1b\\\x1b^p\x1b\\\x1bXs\x1b\\"), {}},
      {"a string broken off by an arrow", Meteen("\x1b]0;t\x1bOA"), {Nul(72)}},
      {"device attributes reply", Meteen("\x1b[?1;2c\x1b[>41;320;0c"), {}},
      {"a sequence broken by a control byte", Meteen("\x1b[1\r"), {kEnterT}},

      // The Esc delay.
      {"a lone Esc", Meteen("\x1b"), {kEscT}},
      {"Esc, then a key after the delay", {{0, "\x1b"}, {30, "a"}}, {kEscT, "a"}},
      {"Esc Esc", Meteen("\x1b\x1b"), {kEscT, kEscT}},
      {"Esc, then an arrow after the delay", {{0, "\x1b"}, {30, "\x1b[B"}}, {kEscT, Nul(80)}},
      {"Esc Esc and a letter",
       Meteen("\x1b\x1b"
              "a"),
       {kEscT, Nul(30)}},
      {"an arrow split within the delay", {{0, "\x1b"}, {10, "[A"}}, {Nul(72)}},
      {"F5 in three pieces, each within the delay",
       {{0, "\x1b[1"}, {20, "5"}, {40, "~"}},
       {Nul(63)}},
      {"cut-off CSI", Meteen("\x1b[1"), {}},
      {"cut-off CSI, the rest later", {{0, "\x1b["}, {30, "A"}}, {"A"}},
      {"cut-off SS3 (or Alt+Shift+O)", Meteen("\x1bO"), {}},
      {"cut-off keypad Enter, the rest later", {{0, "\x1bO"}, {30, "M"}}, {"M"}},
      {"cut-off string", {{0, "\x1b]0;tit"}, {30, "b"}}, {"b"}},
      {"cut-off mouse report", {{0, "\x1b[M "}, {30, "c"}}, {"c"}},
      {"cut-off character", {{0, "\xc3"}, {30, "d"}}, {"d"}},
  };
  for (const Geval& geval : gevallen) {
    // A fresh decoder for each case, so that a sequence or character left unfinished by one row
    // cannot change the outcome of the next.
    ToetsDecoder decoder;
    const auto toetsen = Decodeer(decoder, geval.stukken);
    // The keys contain NULs and control bytes, hence the numeric form beside the name of the case.
    EXPECT_EQ(toetsen, geval.verwacht) << geval.naam << ": " << Toon(toetsen);
  }
}

// Walks one Esc through its whole wait. It starts at 100 ms rather than 0, so the deadline has to
// be counted from the time given to Lees: 100 + 25 = 125 ms.
TEST(ToetsDecoder, EenLosseEscTeltPasNa25ms) {
  ToetsDecoder decoder;
  EXPECT_EQ(decoder.Beslismoment(), kNooit);
  // No key yet, because the byte may still turn out to begin a sequence or an Alt key.
  EXPECT_TRUE(decoder.Lees("\x1b", 100'000'000).empty());
  EXPECT_EQ(decoder.Beslismoment(), 125'000'000);
  // One nanosecond before the deadline the Esc is still undecided, and asking must not use it up.
  EXPECT_TRUE(decoder.Verstreken(124'999'999).empty());
  // The deadline itself counts as elapsed, so a caller that wakes exactly at Beslismoment gets the
  // key at once.
  EXPECT_EQ(decoder.Verstreken(125'000'000), std::vector<std::string>{kEscT});
  EXPECT_EQ(decoder.Beslismoment(), kNooit);
}

// A completed input must leave no deadline behind, even one that gives no key code, such as the
// start of a bracketed paste.
TEST(ToetsDecoder, HeeftNietsTeBeslissenNaEenHeleToets) {
  for (const char* bytes : {"a", "\x1bOA", "\x1b[1;5A", "\x1b[200~", "é"}) {
    ToetsDecoder decoder;
    // The keys themselves are ignored here; only the state left after the call matters.
    decoder.Lees(bytes, 0);
    EXPECT_EQ(decoder.Beslismoment(), kNooit) << bytes;
  }
}

TEST(ToetsDecoder, LeestEenTekensetVanEenByte) {
  // Indexed by byte minus 0x80, so é (0xE9) sits at 0x69. The empty braces leave the entries for
  // 0x80 to 0x9F at zero, and the loop below does not fill them.
  ToetsDecoder::Tekenset latijn1{};
  for (char32_t byte = 0xA0; byte <= 0xFF; ++byte) latijn1[byte - 0x80] = byte;
  ToetsDecoder decoder(latijn1);
  // Byte 0xE9 goes through the table to U+00E9 and from there to CP437 0x82. Byte 0x85 has a zero
  // entry and gives a key without a code. The last two bytes form one Alt key, so five bytes make
  // four keys.
  const std::vector<std::string> verwacht = {"\x82", "\xe1", kGeenCode, kGeenCode};
  // é, ß, a C1 control byte, Alt+é.
  EXPECT_EQ(Decodeer(decoder, Meteen("\xe9\xdf\x85\x1b\xe9")), verwacht);
}

}  // namespace
}  // namespace console
