/*
 * Plays whole runs of the program with a KlasSpeler at the keys and an Opnemer between the program
 * and the headless machine, and keeps a Spel for each game that begins.
 */
#include "klas_pagina.h"

#include <fstream>
#include <iterator>

#include "console/pc.h"
#include "game/programma.h"
#include "game/spel_staat.h"
#include "highscore/tijdelijke_map.h"
#include "state/spel_toestand.h"

std::string TabelHier() {
  std::ifstream in("LANDWIJ.HS", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void KlasPagina::Speel(KlasSpeler& speler, const std::function<double()>& zaad) {
  ::Spel = SpelToestand{};
  speler.Koppel(apparaat);
  Pc.Koppel(opnemer);
  SpelMomenten momenten;
  momenten.begint = [&] {
    // The entry is pushed first: Begin takes its seed from spellen.back(), and eindigt completes
    // the same entry.
    spellen.push_back({zaad(), "", TabelHier(), ""});
    opnemer.Begin(spellen.back().zaad, SpelStaat());
    Pc.Koppel(opnemer);
  };
  momenten.eindigt = [&] {
    spellen.back().opname = opnemer.Einde();
    spellen.back().tabelNa = TabelHier();
  };
  Programma(momenten);
}

std::string GespeeldSpel(double zaad, int goed, const std::string& naam) {
  TijdelijkeMap map;
  KlasPagina pagina;
  KlasSpeler speler;
  // Only the right answers need planning, as past the end of its plan the pupil answers wrong.
  speler.plan = std::vector<Antwoord>(static_cast<std::size_t>(goed), Antwoord::Goed);
  speler.namen = {naam};
  pagina.Speel(speler, [&] { return zaad; });
  return pagina.spellen.at(0).opname;
}
