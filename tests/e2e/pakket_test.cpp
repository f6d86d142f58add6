// Installing the game: cmake --install puts the program and its manual page in their places, and
// the Debian package of cpack unpacks into a scratch root whose program runs in a terminal.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <regex>
#include <string>

#include "bediening.h"
#include "speelhulp.h"
#include "tmux.h"

namespace {

using e2e::Opties;
using e2e::Tmux;
namespace fs = std::filesystem;

// The build directory holds the program and the CPack configuration.
const fs::path kBouwmap = fs::path(LANDWIJZER_BINARY).parent_path();

std::string Aangehaald(const fs::path& pad) {
  return "'" + pad.string() + "'";
}

class Kladmap {
 public:
  Kladmap() {
    std::string sjabloon = fs::temp_directory_path() / "landwijzer-pakket-XXXXXX";
    if (mkdtemp(sjabloon.data()) != nullptr) pad_ = sjabloon;
  }
  ~Kladmap() { fs::remove_all(pad_); }
  Kladmap(const Kladmap&) = delete;
  Kladmap& operator=(const Kladmap&) = delete;
  const fs::path& Pad() const { return pad_; }

 private:
  fs::path pad_;
};

TEST(Pakket, CmakeInstallZetProgrammaEnHandleidingOpHunPlaats) {
  const Kladmap klad;
  const e2e::Uitvoer installatie =
      e2e::Draai("cmake --install " + Aangehaald(kBouwmap) + " --prefix " + Aangehaald(klad.Pad()));
  ASSERT_EQ(installatie.status, 0) << installatie.uit << installatie.fout;
  const fs::path programma = klad.Pad() / "bin" / "landwijzer";
  const fs::path handleiding = klad.Pad() / "share" / "man" / "man6" / "landwijzer.6";
  EXPECT_TRUE(fs::is_regular_file(programma));
  EXPECT_NE(fs::status(programma).permissions() & fs::perms::owner_exec, fs::perms::none);
  ASSERT_TRUE(fs::is_regular_file(handleiding));
  // The manual page is sound roff: groff warns of nothing.
  const e2e::Uitvoer groff = e2e::Draai("groff -man -ww -z " + Aangehaald(handleiding));
  EXPECT_EQ(groff.status, 0) << groff.fout;
  EXPECT_EQ(groff.fout, "");
  const e2e::Uitvoer man = e2e::Draai("MANWIDTH=80 man -l " + Aangehaald(handleiding));
  EXPECT_NE(man.uit.find("LANDWIJ.HS"), std::string::npos) << man.uit << man.fout;
  EXPECT_NE(man.uit.find("--stil"), std::string::npos) << man.uit;
}

TEST(Pakket, HetDebianPakketPaktUitInEenKladwortelEnSpeelt) {
  const Kladmap klad;
  const fs::path pakketmap = klad.Pad() / "pakket";
  const e2e::Uitvoer cpack =
      e2e::Draai("cpack --config " + Aangehaald(kBouwmap / "CPackConfig.cmake") + " -G DEB -B " +
                 Aangehaald(pakketmap));
  ASSERT_EQ(cpack.status, 0) << cpack.uit << cpack.fout;
  fs::path deb;
  for (const auto& ingang : fs::directory_iterator(pakketmap)) {
    if (ingang.path().extension() == ".deb") deb = ingang.path();
  }
  ASSERT_FALSE(deb.empty()) << cpack.uit;

  const e2e::Uitvoer velden =
      e2e::Draai("dpkg-deb -f " + Aangehaald(deb) + " Package Section Depends");
  ASSERT_EQ(velden.status, 0) << velden.fout;
  EXPECT_NE(velden.uit.find("Package: landwijzer\n"), std::string::npos) << velden.uit;
  EXPECT_NE(velden.uit.find("Section: games\n"), std::string::npos) << velden.uit;
  // The libraries the program links, as dpkg-shlibdeps found them (the C++ runtime is linked in).
  for (const char* bibliotheek : {"libc6", "libncursesw6", "libtinfo6"}) {
    EXPECT_NE(velden.uit.find(bibliotheek), std::string::npos) << bibliotheek << "\n" << velden.uit;
  }
#if LANDWIJZER_ALSA
  EXPECT_NE(velden.uit.find("libasound2"), std::string::npos) << velden.uit;
#endif

  const fs::path wortel = klad.Pad() / "wortel";
  const e2e::Uitvoer uitpakken =
      e2e::Draai("dpkg-deb -x " + Aangehaald(deb) + " " + Aangehaald(wortel));
  ASSERT_EQ(uitpakken.status, 0) << uitpakken.fout;
  const fs::path programma = wortel / "usr" / "bin" / "landwijzer";
  ASSERT_TRUE(fs::is_regular_file(programma));
  EXPECT_TRUE(fs::is_regular_file(wortel / "usr" / "share" / "man" / "man6" / "landwijzer.6"));

  const e2e::Uitvoer versie = e2e::Draai(Aangehaald(programma) + " --version");
  EXPECT_EQ(versie.status, 0);
  EXPECT_TRUE(std::regex_match(versie.uit, std::regex("landwijzer [0-9.]+\n"))) << versie.uit;

  Opties opties;
  opties.programma = programma.string();
  Tmux tmux(opties);
  ASSERT_TRUE(e2e::WachtTot(tmux, [](const auto& s) { return e2e::OpRij(s, 21, "ZOR Software"); }))
      << tmux.Tekst();
  EXPECT_TRUE(tmux.WachtOp("Druk op de spatiebalk")) << tmux.Tekst();
  tmux.Toetsen({"Escape"});
  EXPECT_EQ(tmux.Afsluitstatus(), 0) << tmux.Tekst();
  EXPECT_EQ(tmux.Foutuitvoer(), "");
}

}  // namespace
