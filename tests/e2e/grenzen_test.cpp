// The real game under the limits a player's shell can set (ulimit): too little address space for
// a sound thread, no file size at all, too few descriptors.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bestanden.h"
#include "highscore/tijdelijke_map.h"
#include "pty_harnas.h"
#include "pty_wegen.h"
#include "sanitizer.h"

namespace {

using e2e::Pty;
using namespace std::chrono_literals;

// Esc on the title ends the game; the terminal is given back.
void EindigOpDeTitel(Pty& pty) {
  ASSERT_TRUE(e2e::NaarDeTitel(pty));
  pty.Typ("\x1b");
  const auto uitkomst = pty.Einde(3s);
  ASSERT_TRUE(uitkomst);
  EXPECT_EQ(uitkomst->status, 0);
  EXPECT_TRUE(pty.Echo());
}

// ulimit -v 12288: no sound thread can be started (its stack does not fit), the game plays on
// without sound.
TEST(Grenzen, ZonderRuimteVoorEenGeluidsdraadSpeeltHetZonderGeluid) {
  if (e2e::MetSanitizer()) GTEST_SKIP() << "the sanitizer's shadow memory does not fit in 12 MiB";
  const TijdelijkeMap map(TijdelijkeMap::Werkmap::Blijft);
  Pty pty({.sighup = Pty::Ophangsignaal::Afgeleverd,
           .map = map.pad(),
           .omgeving = {},
           .limieten = {{RLIMIT_AS, 12288 * 1024}}});
  ASSERT_TRUE(e2e::NaarEenVraag(pty));
  pty.Typ("\x1b");
  EindigOpDeTitel(pty);
  EXPECT_FALSE(pty.OntvingOoit("terminate called"));
}

// ulimit -f 0: the table's write is refused, which the game says as it says a full disk; it
// plays on and ends as ever.
TEST(Grenzen, EenGeweigerdeSchrijfGrootteIsEenSchijffout) {
  const TijdelijkeMap map(TijdelijkeMap::Werkmap::Blijft);
  std::ofstream(map.pad() / "LANDWIJ.HS", std::ios::binary) << e2e::TeVerslaanTabel();
  Pty pty({.sighup = Pty::Ophangsignaal::Afgeleverd,
           .map = map.pad(),
           .omgeving = {},
           .limieten = {{RLIMIT_FSIZE, 0}}});
  ASSERT_TRUE(e2e::NaarDeNaamInvoer(pty));
  pty.Typ("Jan\r");
  ASSERT_TRUE(pty.WachtOp("HIGH-SCORES KUNNEN NIET BEHANDELD WORDEN"));
  ASSERT_TRUE(e2e::DrukTot(pty, " ", "Druk op de spatiebalk"));
  ASSERT_TRUE(e2e::DrukTot(pty, " ", "ZOR Software"));
  EindigOpDeTitel(pty);
  EXPECT_EQ(e2e::Inhoud(map.pad() / "LANDWIJ.HS"), e2e::TeVerslaanTabel());
}

// ulimit -n 3, 4 and 5: the files the terminal needs cannot all be opened; the game says so in
// one line and ends with status 1, the terminal untouched. At 3 not even the terminfo entry can be
// read; the limit is set once the libraries are loaded, as for a statically linked game. (At 4
// and below the sanitizer's runtime cannot start.)
TEST(Grenzen, TeWeinigBestandenWordtGezegdEnHetSpelStopt) {
  struct Geval {
    rlim_t aantal;
    bool naHetLaden;
  };
  for (const Geval& geval : {Geval{3, true}, Geval{4, false}, Geval{5, false}}) {
    const rlim_t aantal = geval.aantal;
    if (e2e::MetSanitizer() && aantal <= 4) continue;
    Pty::Opzet opzet{.sighup = Pty::Ophangsignaal::Afgeleverd, .omgeving = {}};
    if (geval.naHetLaden) {
      opzet.omgeving = {std::string("LD_PRELOAD=") + LIMIET_NA_LADEN,
                        "LIMIET_NA_LADEN=" + std::to_string(aantal)};
    } else {
      opzet.limieten = {{RLIMIT_NOFILE, aantal}};
    }
    const TijdelijkeMap map(TijdelijkeMap::Werkmap::Blijft);
    opzet.map = map.pad();
    Pty pty(opzet);
    EXPECT_TRUE(
        pty.WachtOp("landwijzer: er mogen te weinig bestanden tegelijk open zijn (ulimit -n)", 3s))
        << "ulimit -n " << aantal;
    const auto uitkomst = pty.Einde(3s);
    ASSERT_TRUE(uitkomst) << "ulimit -n " << aantal;
    EXPECT_EQ(uitkomst->status, 1) << "ulimit -n " << aantal;
    EXPECT_FALSE(pty.OntvingOoit("\x1b[?1049h")) << "ulimit -n " << aantal;
  }
}

}  // namespace
