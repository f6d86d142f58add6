// The command line: which arguments play, help, show the version or are refused, and with what
// message.
#include "app/opdrachtregel.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// Each row is one command line without the program's name. Together they fix the precedence: help
// wins over an earlier version option, and a refused argument wins over both.
TEST(Opdrachtregel, LeestDeOpties) {
  struct Geval {
    std::vector<const char*> argumenten;
    Opdracht opdracht;
    bool stil;
    std::string fout;  // the first line on stderr, with Opdracht::Fout
  };
  // A long option may be shortened ("--st") and short ones joined ("-sh"). In a joined group only
  // the letter at fault is named, so "-sx" complains of '-x'. After "--" nothing is an option any
  // more, which makes "-h" an unexpected argument.
  const Geval gevallen[] = {
      {{}, Opdracht::Spelen, false, ""},
      {{"-s"}, Opdracht::Spelen, true, ""},
      {{"--stil"}, Opdracht::Spelen, true, ""},
      {{"--st"}, Opdracht::Spelen, true, ""},
      {{"--stil", "-s"}, Opdracht::Spelen, true, ""},
      {{"--"}, Opdracht::Spelen, false, ""},
      {{"-h"}, Opdracht::Hulp, false, ""},
      {{"--help"}, Opdracht::Hulp, false, ""},
      {{"--h"}, Opdracht::Hulp, false, ""},
      {{"-V"}, Opdracht::Versie, false, ""},
      {{"--version"}, Opdracht::Versie, false, ""},
      {{"--version", "--help"}, Opdracht::Hulp, false, ""},
      {{"-Vh"}, Opdracht::Hulp, false, ""},
      {{"-sh"}, Opdracht::Hulp, true, ""},
      // Anything else is refused, whatever comes with it.
      {{"-x"}, Opdracht::Fout, false, "landwijzer: onbekende optie '-x'"},
      {{"-v"}, Opdracht::Fout, false, "landwijzer: onbekende optie '-v'"},
      {{"-sx"}, Opdracht::Fout, false, "landwijzer: onbekende optie '-x'"},
      {{"--help", "-xs"}, Opdracht::Fout, false, "landwijzer: onbekende optie '-x'"},
      {{"--onzin"}, Opdracht::Fout, false, "landwijzer: onbekende optie '--onzin'"},
      {{"--stil=ja"}, Opdracht::Fout, false, "landwijzer: bij optie '--stil' hoort geen waarde"},
      {{"--help", "extra"}, Opdracht::Fout, false, "landwijzer: onverwacht argument 'extra'"},
      {{"LANDWIJ.HS", "-s"}, Opdracht::Fout, false, "landwijzer: onverwacht argument 'LANDWIJ.HS'"},
      {{"--", "-h"}, Opdracht::Fout, false, "landwijzer: onverwacht argument '-h'"},
      {{""}, Opdracht::Fout, false, "landwijzer: onverwacht argument ''"},
  };
  for (const Geval& geval : gevallen) {
    const Opdrachtregel regel = LeesOpdrachtregel(geval.argumenten);
    std::string naam;
    // The quotes keep an empty argument visible when a row fails.
    for (const char* argument : geval.argumenten) naam += std::string("'") + argument + "' ";
    EXPECT_EQ(regel.opdracht, geval.opdracht) << naam;
    // For a refused line `stil` is not compared, so the false in those rows says nothing about
    // what the parser leaves there.
    if (geval.opdracht == Opdracht::Fout) {
      EXPECT_EQ(regel.melding, geval.fout + "\nProbeer 'landwijzer --help'.\n") << naam;
    } else {
      EXPECT_EQ(regel.stil, geval.stil) << naam;
      EXPECT_EQ(regel.melding, "") << naam;
    }
  }
}

// The time is 1 when not given, and the last one given counts. In "-st2" the letter t takes the
// rest of the group, 2, as its value.
TEST(Opdrachtregel, LeestMeerTijd) {
  struct Geval {
    std::vector<const char*> argumenten;
    int tijd;          // 0: refused
    std::string fout;  // the first line on stderr when refused
  };
  // An empty value and a missing one are different errors: "--tijd=" is refused as '', while
  // "--tijd" at the end lacks its value. The message names the long option even when -t was typed.
  const Geval gevallen[] = {
      {{}, 1, ""},
      {{"--tijd=2"}, 2, ""},
      {{"--tijd", "3"}, 3, ""},
      {{"-t2"}, 2, ""},
      {{"-t", "1"}, 1, ""},
      {{"--ti=3", "-s"}, 3, ""},
      {{"-st2"}, 2, ""},
      {{"-t", "2", "-t", "3"}, 3, ""},
      {{"--tijd=4"}, 0, "landwijzer: bij optie '--tijd' hoort 1, 2 of 3, niet '4'"},
      {{"-t0"}, 0, "landwijzer: bij optie '--tijd' hoort 1, 2 of 3, niet '0'"},
      {{"--tijd=1.5"}, 0, "landwijzer: bij optie '--tijd' hoort 1, 2 of 3, niet '1.5'"},
      {{"--tijd="}, 0, "landwijzer: bij optie '--tijd' hoort 1, 2 of 3, niet ''"},
      {{"-t", "twee"}, 0, "landwijzer: bij optie '--tijd' hoort 1, 2 of 3, niet 'twee'"},
      {{"--tijd"}, 0, "landwijzer: bij optie '--tijd' hoort een waarde: 1, 2 of 3"},
      {{"-s", "-t"}, 0, "landwijzer: bij optie '--tijd' hoort een waarde: 1, 2 of 3"},
  };
  for (const Geval& geval : gevallen) {
    const Opdrachtregel regel = LeesOpdrachtregel(geval.argumenten);
    std::string naam;
    for (const char* argument : geval.argumenten) naam += std::string("'") + argument + "' ";
    // 0 can mark a refusal because it is not a time the option accepts.
    if (geval.tijd == 0) {
      EXPECT_EQ(regel.opdracht, Opdracht::Fout) << naam;
      EXPECT_EQ(regel.melding, geval.fout + "\nProbeer 'landwijzer --help'.\n") << naam;
    } else {
      EXPECT_EQ(regel.opdracht, Opdracht::Spelen) << naam;
      EXPECT_EQ(regel.tijd, geval.tijd) << naam;
    }
  }
}

TEST(Opdrachtregel, GebruikNoemtOptiesToetsenScorebestandEnMeldpunt) {
  const std::string tekst = Gebruik();
  // One of these pieces holds a line break, so wrapping the help text differently fails the test
  // even when the words stay the same.
  for (const char* nodig :
       {"Gebruik: landwijzer", "-s, --stil", "-t, --tijd=N", "-h, --help", "-V, --version", "Esc",
        "A t/m L", "spatiebalk", "LANDWIJ.HS in de map waarin u het\nspel start", "80",
        "Meld fouten op <https://"}) {
    EXPECT_NE(tekst.find(nodig), std::string::npos) << nodig;
  }
  EXPECT_TRUE(tekst.ends_with(">.\n"));
  // Unsigned, because where char is signed a byte from 0x80 up would be negative and pass the
  // comparison.
  for (unsigned char teken : tekst) EXPECT_LT(teken, 0x80) << "plain ASCII for every locale";
}

TEST(Opdrachtregel, VersieNoemtCopyrightLicentieEnGeenGarantie) {
  // regex_match must cover the whole text, so an extra line before the version fails. [^]* also
  // runs across line breaks, which a dot would not, and leaves the wording around the warranty
  // free.
  EXPECT_TRUE(std::regex_match(Versie(), std::regex("landwijzer [0-9]+\\.[0-9]+\\.[0-9]+\n"
                                                    "Copyright \\(C\\) 2026 the LANDWIJZER "
                                                    "developers\n"
                                                    "Licentie: MIT <[^>]+>\n"
                                                    "[^]*GEEN GARANTIE[^]*\n")))
      << Versie();
  for (unsigned char teken : Versie()) EXPECT_LT(teken, 0x80) << "plain ASCII for every locale";
}

}  // namespace
