#include "app/opdrachtregel.h"

#include <getopt.h>

#include <string_view>
#include <vector>

namespace {

constexpr char kKort[] = ":hst:V";  // the colon first: a missing value is told apart
constexpr option kLang[] = {
    {"help", no_argument, nullptr, 'h'},
    {"stil", no_argument, nullptr, 's'},
    {"tijd", required_argument, nullptr, 't'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

Opdrachtregel Fout(const std::string& reden) {
  return {Opdracht::Fout, false, 1, "landwijzer: " + reden + "\nProbeer 'landwijzer --help'.\n"};
}

// What getopt_long refused. `teken` is 0 for an unknown long option, which is then the argument
// `vorige` just passed; otherwise it is the short option it did not know, or the long option that
// was given a value ("--stil=ja", then also the argument just passed).
Opdrachtregel Geweigerd(std::string_view vorige, int teken) {
  if (teken == 0) return Fout("onbekende optie '" + std::string(vorige) + "'");
  if (vorige.starts_with("--") && vorige.find('=') != std::string_view::npos) {
    return Fout("bij optie '" + std::string(vorige.substr(0, vorige.find('='))) +
                "' hoort geen waarde");
  }
  return Fout("onbekende optie '-" + std::string(1, static_cast<char>(teken)) + "'");
}

}  // namespace

Opdrachtregel LeesOpdrachtregel(std::span<const char* const> argumenten) {
  // getopt_long reorders the pointers (never the texts), so it gets a copy of them, behind the
  // program's name and ended by a null pointer as in argv.
  std::vector<char*> argv{const_cast<char*>("landwijzer")};
  for (const char* argument : argumenten) argv.push_back(const_cast<char*>(argument));
  argv.push_back(nullptr);
  const int argc = static_cast<int>(argv.size()) - 1;

  Opdrachtregel regel;
  bool hulp = false, versie = false;
  optind = 0;  // start afresh, also on a second call
  opterr = 0;  // the messages are ours, in Dutch
  for (int teken; (teken = getopt_long(argc, argv.data(), kKort, kLang, nullptr)) != -1;) {
    switch (teken) {
      case 'h':
        hulp = true;
        break;
      case 's':
        regel.stil = true;
        break;
      case 't': {
        const std::string_view waarde = optarg;
        if (waarde != "1" && waarde != "2" && waarde != "3") {
          return Fout("bij optie '--tijd' hoort 1, 2 of 3, niet '" + std::string(waarde) + "'");
        }
        regel.tijd = waarde[0] - '0';
        break;
      }
      case 'V':
        versie = true;
        break;
      case ':':
        return Fout("bij optie '--tijd' hoort een waarde: 1, 2 of 3");
      default:
        return Geweigerd(argv[static_cast<std::size_t>(optind - 1)], optopt);
    }
  }
  if (optind < argc) {
    return Fout("onverwacht argument '" + std::string(argv[static_cast<std::size_t>(optind)]) +
                "'");
  }
  if (hulp) {
    regel.opdracht = Opdracht::Hulp;
  } else if (versie) {
    regel.opdracht = Opdracht::Versie;
  }
  return regel;
}

std::string Gebruik() {
  return "Gebruik: landwijzer [-s|--stil] [-t|--tijd=1|2|3]\n"
         "        landwijzer -h|--help\n"
         "        landwijzer -V|--version\n"
         "\n"
         "LANDWIJZER, een aardrijkskundespel voor een of twee spelers: in welke provincie\n"
         "ligt deze plaats?\n"
         "\n"
         "  -s, --stil     speel zonder geluid\n"
         "  -t, --tijd=N   N keer zo veel tijd voor elk antwoord (1, 2 of 3; 1 is het\n"
         "                 spel zoals het is)\n"
         "  -h, --help     toon deze tekst en stop\n"
         "  -V, --version  toon de versie, het copyright en de licentie en stop\n"
         "\n"
         "Toetsen:\n"
         "  spatiebalk          verder\n"
         "  A t/m L             de provincie van de plaats in beeld\n"
         "  J of N              wel of geen instructies\n"
         "  1 of 2              het aantal spelers\n"
         "  Esc                 het spel stoppen; op het titelscherm: het programma\n"
         "  letters, pijltjes,  uw naam in de tabel van hoogste scores,\n"
         "  Home, End, Del,     met Enter om hem te bewaren\n"
         "  Ins, Backspace\n"
         "  Ctrl+Z              het spel wegzetten (verder met fg)\n"
         "\n"
         "De tien hoogste scores staan in het bestand LANDWIJ.HS in de map waarin u het\n"
         "spel start; elke map heeft zo haar eigen tabel.\n"
         "Het venster moet minstens 80 tekens breed en 25 regels hoog zijn.\n"
         "\n"
         "Meld fouten op <" LANDWIJZER_MELDEN ">.\n";
}

std::string Versie() {
  return "landwijzer " LANDWIJZER_VERSIE
         "\n"
         "Copyright (C) 2026 the LANDWIJZER developers\n"
         "Licentie: MIT <https://opensource.org/licenses/MIT>\n"
         "Dit is vrije software: u mag haar veranderen en verder verspreiden.\n"
         "Er is GEEN GARANTIE, voor zover de wet dat toestaat.\n";
}
