// The end of one game as a process of its own, for many at once on one LANDWIJ.HS: start-up reads
// the table and says "gelezen", then the process waits for a line on its standard input; after it,
// the game ends with the score and the name given (spel_einde SCORE NAME) on the headless machine,
// the player typing the name and Space. Prints what the player saw: "meldingen M, namen N,
// afsluitingen A". As spel_einde slot it opens the table to write it, its lock taken, says "vast"
// and stands still there until its standard input ends, to be killed holding the lock.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "highscore/hoogste_scores.h"
#include "highscore/score_bestand.h"
#include "highscore/speler.h"
#include "machine.h"

// Holds the table's lock until standard input ends.
int SlotHouden() {
  Machine m;
  ScoreBestand bestand;
  if (bestand.Get() < 0) return 1;
  std::puts("vast");
  std::fflush(stdout);
  char regel[16];
  while (std::fgets(regel, sizeof regel, stdin) != nullptr) {
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "slot") return SlotHouden();
  if (argc != 3) {
    std::fputs("usage: spel_einde SCORE NAME | spel_einde slot\n", stderr);
    return 2;
  }
  Machine m;
  Speler speler(m.apparaat);
  for (const std::string& toets : Typ(argv[2])) speler.naamToetsen.push_back(toets);
  speler.naamToetsen.push_back(console::kEnter);
  HoogsteScoresLezen();
  std::puts("gelezen");
  std::fflush(stdout);
  char regel[16];
  if (std::fgets(regel, sizeof regel, stdin) == nullptr) return 1;
  Spel.AantalSpelers = 1;
  Spel.Score[1] = std::atoi(argv[1]);
  HoogsteScoresBijwerken();
  std::printf("meldingen %d, namen %d, afsluitingen %d\n", speler.meldingen, speler.namen,
              speler.afsluitingen);
  return 0;
}
