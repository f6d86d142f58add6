// A fresh headless machine and a fresh game state for each test.
#pragma once

#include <string>

#include "console/cp437.h"
#include "console/headless/headless.h"
#include "console/pc.h"
#include "state/spel_toestand.h"

struct Machine {
  console::Headless apparaat;

  explicit Machine(console::Weergave soort = console::Weergave::Kleur) : apparaat(soort) {
    Spel = SpelToestand{};
    Spel.SchermSegment = soort == console::Weergave::Monochroom ? kMonochroom : kKleur;
    Pc.Koppel(apparaat);
  }

  // Columns `van` to `tot` of a row of the machine's screen as UTF-8 (what a player sees).
  static std::string Rij(int rij, int van = 1, int tot = console::kKolommen) {
    return console::NaarUtf8(Pc.beeld().Tekst(rij, van, tot));
  }
  static const console::Cel& Cel(int rij, int kolom) { return Pc.beeld().Op(rij, kolom); }
};
