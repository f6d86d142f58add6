#include "server/naspelen.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "console/afspeler.h"
#include "console/pc.h"
#include "content/plaatsen_laden.h"
#include "content/provincies.h"
#include "game/programma.h"
#include "game/spel_staat.h"
#include "highscore/tabel_bytes.h"
#include "state/spel_toestand.h"

namespace {

// The state the page's game had when the game began: a fresh run with the places loaded, the
// display of the recording and the table and setting it carries.
bool Beginstand(const console::Opname& opname) {
  Spel = SpelToestand{};
  Spel.SchermSegment = opname.weergave == console::Weergave::Monochroom ? kMonochroom : kKleur;
  for (int p = 1; p <= kAantalProvincies; ++p) Spel.ProvincieNaam[p] = kProvincieNamen[p];
  PlaatsenTabelLaden();
  return SpelStaatZetten(opname.staat);
}

Naspeling Uitslag(Naspeling::Uitslag uitslag, std::string reden) {
  Naspeling n;
  n.uitslag = uitslag;
  n.reden = std::move(reden);
  return n;
}

}  // namespace

Naspeling Naspelen(const console::Opname& opname, double zaad) {
  if (!Beginstand(opname)) return Uitslag(Naspeling::Uitslag::Afwijking, "no state of the start");
  console::Afspeler afspeler(opname, zaad, TijdMaalZetten);
  Pc.Koppel(afspeler);
  try {
    EenSpel();
  } catch (const console::Afspeler::Afwijking& afwijking) {
    // A table that could not be had stops the game at its alert, which waits for a key.
    if (Spel.HighScoreFout != 0) return Uitslag(Naspeling::Uitslag::TabelFout, "table not kept");
    return Uitslag(Naspeling::Uitslag::Afwijking, afwijking.what());
  }
  if (Spel.HighScoreFout != 0) return Uitslag(Naspeling::Uitslag::TabelFout, "table not kept");
  if (!afspeler.Op())
    return Uitslag(Naspeling::Uitslag::Afwijking, "the input goes on after the game");
  Naspeling n = Uitslag(
      Spel.Afgebroken != 0 ? Naspeling::Uitslag::Afgebroken : Naspeling::Uitslag::Gespeeld, "");
  n.aantalSpelers = Spel.AantalSpelers;
  n.score = Spel.Score;
  n.tabel = TabelBytes();
  return n;
}

namespace {

// A directory of the moment, removed with what the trial wrote in it.
class Proefmap {
 public:
  Proefmap() {
    std::string sjabloon = (std::filesystem::temp_directory_path() / "landwijzer-klas-XXXXXX");
    if (mkdtemp(sjabloon.data()) != nullptr) pad_ = sjabloon;
  }
  ~Proefmap() {
    std::error_code genegeerd;
    if (!pad_.empty()) std::filesystem::remove_all(pad_, genegeerd);
  }
  Proefmap(const Proefmap&) = delete;
  Proefmap& operator=(const Proefmap&) = delete;
  const std::string& pad() const { return pad_; }

 private:
  std::string pad_;
};

}  // namespace

Naspeling Inschrijven(const console::Opname& opname, double zaad, const std::string& klasMap) {
  {
    const Proefmap proef;
    if (proef.pad().empty() || chdir(proef.pad().c_str()) != 0) {
      return Uitslag(Naspeling::Uitslag::TabelFout, "no room for the trial");
    }
    const Naspeling proefspel = Naspelen(opname, zaad);
    if (proefspel.uitslag != Naspeling::Uitslag::Gespeeld) return proefspel;
  }
  if (chdir(klasMap.c_str()) != 0) return Uitslag(Naspeling::Uitslag::TabelFout, "no class");
  return Naspelen(opname, zaad);
}
