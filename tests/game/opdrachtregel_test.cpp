// The command line: which arguments play, help, show the version or are refused.
#include "game/opdrachtregel.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// The table fixes which option wins when several come together. Help beats a version request given
// before it, and --stil is still recorded when help is chosen.
TEST(Opdrachtregel, LeestDeOpties) {
  struct Geval {
    std::vector<const char*> argumenten;
    Opdracht opdracht;
    bool stil;
    std::string onbekend;
  };
  const Geval gevallen[] = {
      {{}, Opdracht::Spelen, false, ""},
      {{"--stil"}, Opdracht::Spelen, true, ""},
      {{"--stil", "--stil"}, Opdracht::Spelen, true, ""},
      {{"--help"}, Opdracht::Hulp, false, ""},
      {{"--version"}, Opdracht::Versie, false, ""},
      {{"--version", "--help"}, Opdracht::Hulp, false, ""},
      {{"--stil", "--help"}, Opdracht::Hulp, true, ""},
      // Anything else is refused, whatever comes with it.
      {{"-h"}, Opdracht::Fout, false, "-h"},
      {{"--stil=ja"}, Opdracht::Fout, false, "--stil=ja"},
      {{"--help", "extra"}, Opdracht::Fout, false, "extra"},
      {{"LANDWIJ.HS"}, Opdracht::Fout, false, "LANDWIJ.HS"},
      {{""}, Opdracht::Fout, false, ""},
  };
  for (const Geval& geval : gevallen) {
    const Opdrachtregel regel = LeesOpdrachtregel(geval.argumenten);
    std::string naam;
    for (const char* argument : geval.argumenten) naam += std::string(argument) + " ";
    EXPECT_EQ(regel.opdracht, geval.opdracht) << naam;
    // After a refusal the quiet flag is not compared, so the parser may stop with it in either
    // state.
    if (geval.opdracht != Opdracht::Fout) {
      EXPECT_EQ(regel.stil, geval.stil) << naam;
    }
    // The reported argument is the one that caused the refusal: for --help followed by extra it is
    // extra, not the valid option before it.
    EXPECT_EQ(regel.onbekend, geval.onbekend) << naam;
  }
}

TEST(Opdrachtregel, GebruikNoemtOptiesToetsenEnHetScorebestand) {
  const std::string tekst = Gebruik();
  for (const char* nodig : {"Gebruik: landwijzer", "--stil", "--help", "--version", "Esc",
                            "A t/m L", "spatiebalk", "LANDWIJ.HS", "80"}) {
    EXPECT_NE(tekst.find(nodig), std::string::npos) << nodig;
  }
  EXPECT_TRUE(tekst.ends_with("\n"));
  // The loop variable is unsigned because a signed char would hold bytes from 0x80 up as negative
  // numbers, which would pass this comparison.
  for (unsigned char teken : tekst) EXPECT_LT(teken, 0x80) << "plain ASCII for every locale";
  // regex_match must cover the whole string, so extra text or a missing final newline fails here.
  EXPECT_TRUE(std::regex_match(Versie(), std::regex("landwijzer [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << Versie();
}

}  // namespace
