/*
 * Packs the table's bytes and the time factor, as one last digit, into a string and unpacks it
 * again.
 */
#include "game/spel_staat.h"

#include "highscore/tabel_bytes.h"
#include "state/spel_toestand.h"

std::string SpelStaat() {
  std::string staat = TabelBytes();
  if (!staat.empty()) staat += static_cast<char>('0' + Spel.TijdMaal);
  return staat;
}

bool SpelStaatZetten(std::string_view staat) {
  if (staat.empty()) return false;
  const char maal = staat.back();
  if (maal < '1' || maal > '3') return false;
  if (!TabelUitBytes(staat.substr(0, staat.size() - 1))) return false;
  // Set only once the table is accepted, so refused bytes leave the factor alone.
  TijdMaalZetten(maal - '0');
  return true;
}

void TijdMaalZetten(int maal) {
  Spel.TijdMaal = static_cast<std::int16_t>(maal >= 1 && maal <= 3 ? maal : 1);
}
