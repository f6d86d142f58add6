/*
 * Turns the program's arguments into one `Opdrachtregel` value and supplies the help and version
 * texts. Everything is handed back to the caller as a value, so nothing here prints or exits.
 */
#include "game/opdrachtregel.h"

#include <string_view>

Opdrachtregel LeesOpdrachtregel(std::span<const char* const> argumenten) {
  Opdrachtregel regel;
  bool hulp = false, versie = false;
  for (const char* argument : argumenten) {
    const std::string_view woord(argument);
    if (woord == "--help") {
      hulp = true;
    } else if (woord == "--version") {
      versie = true;
    } else if (woord == "--stil") {
      regel.stil = true;
    } else {
      // An unknown word decides at once, even over an earlier --help: `--help --foo` gives `Fout`
      // with "--foo" in `onbekend`, and the words after it are not looked at.
      regel.opdracht = Opdracht::Fout;
      regel.onbekend = woord;
      return regel;
    }
  }
  // Decided after the loop, so the order of the words does not matter: `--version --help` gives
  // `Hulp` too. With neither of them `opdracht` keeps its default, `Spelen`, whether or not --stil
  // was given.
  if (hulp) {
    regel.opdracht = Opdracht::Hulp;
  } else if (versie) {
    regel.opdracht = Opdracht::Versie;
  }
  return regel;
}

std::string Gebruik() {
  return "Gebruik: landwijzer [--stil]\n"
         "        landwijzer --help | --version\n"
         "\n"
         "LANDWIJZER, een aardrijkskundespel voor een of twee spelers: in welke provincie\n"
         "ligt deze plaats?\n"
         "\n"
         "  --stil     speel zonder geluid\n"
         "  --help     toon deze tekst\n"
         "  --version  toon het versienummer\n"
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
         "De tien hoogste scores staan in het bestand LANDWIJ.HS in de huidige map.\n"
         "Het venster moet minstens 80 tekens breed en 25 regels hoog zijn.\n";
}

std::string Versie() {
  // The pieces are joined at compile time, so `LANDWIJZER_VERSIE` must expand to a string literal.
  return "landwijzer " LANDWIJZER_VERSIE "\n";
}
