// Any bytes as a recording of a game's input, as a class's server gets them: the reader answers
// every one, within the limits, and what it reads writes back to a text that reads the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/opname.h"
#include "eis.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  console::OpnameGrenzen grenzen;
  grenzen.gebeurtenissen = 2000;
  grenzen.toetsen = 500;
  const std::string_view tekst(reinterpret_cast<const char*>(data), size);
  const console::GelezenOpname gelezen = console::OpnameLezen(tekst, grenzen);
  if (!gelezen.goed) {
    Eis(!gelezen.fout.empty(), "a refusal says why");
    return 0;
  }
  const auto& lijst = gelezen.opname.gebeurtenissen;
  Eis(lijst.size() <= grenzen.gebeurtenissen, "no more items than the limit");
  console::Tijdstip vorige = 0;
  for (const auto& g : lijst) {
    if (g.soort == console::Gebeurtenis::Soort::Instelling) continue;
    Eis(g.tijd >= vorige && g.tijd <= grenzen.duur, "the clock never goes back nor past the limit");
    vorige = g.tijd;
  }
  const std::string opnieuw = console::OpnameSchrijven(gelezen.opname);
  const console::GelezenOpname weer = console::OpnameLezen(opnieuw, grenzen);
  Eis(weer.goed && console::OpnameSchrijven(weer.opname) == opnieuw,
      "what was read writes back to a text that reads the same");
  return 0;
}
