/*
 * Writes a recording as text, reads it back and checks which texts are refused and why. The text
 * is a header with a display letter and the start state in hex, then items: t for a time step, s
 * for a setting, w for a wait that may carry keys. The text holds steps in microseconds, the
 * recording moments in nanoseconds.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/opname.h"

namespace {

using console::Gebeurtenis;
using console::OpnameGrenzen;
using console::OpnameLezen;

const std::string kKop = "LWI1 k 00ff\n";

}  // namespace

TEST(Opname, EenOpnameLeestTerugZoalsZeGeschrevenWerd) {
  console::Opname opname;
  opname.weergave = console::Weergave::Monochroom;
  // The length is given because the first byte is NUL, which would otherwise end the text at once.
  opname.staat = std::string("\0\x82 x", 4);
  opname.gebeurtenissen = {
      {Gebeurtenis::Soort::Tijd, 0, {}, 0},
      {Gebeurtenis::Soort::Tijd, 54'925'000, {}, 0},
      {Gebeurtenis::Soort::Instelling, 0, {}, 3},
      {Gebeurtenis::Soort::Invoer, 54'925'000, {"A", std::string("\0H", 2), "\x82"}, 0},
      {Gebeurtenis::Soort::Invoer, 3'600'000'000'000, {}, 0},
  };
  const std::string tekst = console::OpnameSchrijven(opname);
  // A step counts from the previous timed item, so the last wait is 3600000000 - 54925 =
  // 3599945075. A zero step is written without a number, and the setting's own time of 0 plays no
  // part.
  EXPECT_EQ(tekst, "LWI1 m 00822078\nt\nt54925\ns3\nw:41,0048,82\nw3599945075\n");
  const console::GelezenOpname gelezen = OpnameLezen(tekst);
  ASSERT_TRUE(gelezen.goed) << gelezen.fout;
  EXPECT_EQ(console::OpnameSchrijven(gelezen.opname), tekst);
  EXPECT_EQ(gelezen.opname.gebeurtenissen[3].toetsen[1], std::string("\0H", 2));
  EXPECT_EQ(gelezen.opname.gebeurtenissen[4].tijd, 3'600'000'000'000);
}

TEST(Opname, WatNietDeVormOfBinnenDeGrenzenIsWordtMetZijnRedenGeweigerd) {
  OpnameGrenzen klein;
  klein.bytes = 64;
  klein.gebeurtenissen = 3;
  klein.toetsenPerWacht = 2;
  klein.toetsen = 3;
  klein.staat = 2;
  klein.duur = 10'000'000'000;  // 10 s
  OpnameGrenzen hand;           // two keys ahead, then one a second
  hand.toetsenVooruit = 2;
  hand.toetsenPerSeconde = 1;
  // The header is 12 bytes, so 64 more pass the limit of 64 before any item matters. Steps of t
  // and w add up: 9000000 + 1000001 is one microsecond over 10 s. Hex must be lower case.
  struct {
    std::string tekst;
    const char* fout;
  } gevallen[] = {
      {"", "not a recording of this game"},
      {"LWI2 k 00\n", "not a recording of this game"},
      {"LWI1 x 00\n", "no display kind"},
      {"LWI1 k 0\n", "no state of the start"},
      {"LWI1 k 0G\n", "no state of the start"},
      {"LWI1 k 00FF\n", "no state of the start"},
      {"LWI1 k 000000\n", "no state of the start"},
      {"LWI1 k\n", "no state of the start"},
      {kKop + std::string(64, 't'), "the recording is too large"},
      {kKop + "t t t t", "too many items"},
      {kKop + "x1", "an item of unknown kind"},
      {kKop + "t-1", "a time step is no number"},
      {kKop + "t1a", "a time step is no number"},
      {kKop + "t99999999999999999999999", "a time step is no number"},
      {kKop + "t10000001", "the game lasts too long"},
      {kKop + "t9000000 w1000001", "the game lasts too long"},
      {kKop + "w:", "a key is no key"},
      {kKop + "w:41,", "a key is no key"},
      {kKop + "w:00", "a key is no key"},
      {kKop + "w:4", "a key is no key"},
      {kKop + "w:004100", "a key is no key"},
      {kKop + "w:0141", "a key is no key"},
      {kKop + "w:41,,42", "a key is no key"},
      {kKop + "w:41,42,43", "too many keys in one wait"},
      {kKop + "w:41,42 w:43,44", "too many keys"},
      {kKop + "s", "a setting is no digit"},
      {kKop + "s12", "a setting is no digit"},
      {kKop + "sa", "a setting is no digit"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.tekst);
    const console::GelezenOpname gelezen = OpnameLezen(g.tekst, klein);
    EXPECT_FALSE(gelezen.goed);
    EXPECT_EQ(gelezen.fout, g.fout);
    // No items come back from a refused text, even where good ones precede the fault.
    EXPECT_TRUE(gelezen.opname.gebeurtenissen.empty());
  }
  // A clock that holds still while keys come: two ahead, then one for each second.
  EXPECT_TRUE(OpnameLezen(kKop + "w:41,42 w1000000:43 w1000000:44", hand).goed);
  // Both cases bring a third key too early: at 0 s, and at 0.999999 s, one microsecond before it
  // is allowed.
  for (const std::string& tekst : {kKop + "w:41,42 w:43", kKop + "w:41 w999999:42,43"}) {
    SCOPED_TRACE(tekst);
    const console::GelezenOpname gelezen = OpnameLezen(tekst, hand);
    EXPECT_FALSE(gelezen.goed);
    EXPECT_EQ(gelezen.fout, "keys faster than a hand types");
  }
  // Right at the limits it is read.
  EXPECT_TRUE(OpnameLezen(kKop + "t10000000 w:41,42 w:43", klein).goed);
}
