// A class's page on the headless machine: the program's run as the page plays it, each game
// recorded with a seed of the server's from its start, and the class's LANDWIJ.HS as it stood
// before and after each game, for the replay to be held to.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/headless/headless.h"
#include "console/opnemer.h"
#include "klas_speler.h"

struct KlasPagina {
  struct Spel {
    double zaad;
    std::string opname;
    std::string tabelVoor, tabelNa;  // the file's bytes
  };

  console::Headless apparaat;
  console::Opnemer opnemer{apparaat};
  std::vector<Spel> spellen;

  // The whole run in the current directory, each game with the seed that `zaad` gives it (as
  // the server would, with its token).
  void Speel(KlasSpeler& speler, const std::function<double()>& zaad);
};

// The bytes of LANDWIJ.HS in the current directory; empty when there is none.
std::string TabelHier();

// The recording of one game of `goed` right answers, played in a directory of its own with the
// server's seed `zaad`, the name `naam` entered.
std::string GespeeldSpel(double zaad, int goed, const std::string& naam);
