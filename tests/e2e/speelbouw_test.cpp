// The player's build: `./build.sh play` in a fresh copy of the sources builds the game alone and
// starts it, with no test target and without ever looking for GoogleTest; a plain configure
// works without GoogleTest too.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "bediening.h"
#include "highscore/tijdelijke_map.h"

namespace {

using e2e::Aangehaald;
namespace fs = std::filesystem;

const fs::path kBron = LANDWIJZER_BRON;

// The files git keeps of the sources, as they are now in the working tree, copied to `doel`:
// what a fresh clone holds, with the changes not yet committed.
bool KopieerBronnen(const fs::path& doel) {
  return e2e::Draai("cd " + Aangehaald(kBron) +
                    " && git ls-files -z | tar --null -T - -cf - | tar -xf - -C " +
                    Aangehaald(doel))
             .status == 0;
}

// The targets a build directory knows, one a line ("... landwijzer").
std::string Doelen(const fs::path& bouwmap) {
  return e2e::Draai("cmake --build " + Aangehaald(bouwmap) + " --target help").uit;
}

// A test program, GoogleTest or GoogleMock among the targets.
bool HeeftTestdoel(const std::string& doelen) {
  return std::regex_search(doelen, std::regex("test_|gtest|gmock", std::regex::icase));
}

TEST(Speelbouw, BuildShPlayBouwtHetSpelAlleenEnStartHet) {
  if (e2e::Draai("git -C " + Aangehaald(kBron) + " rev-parse").status != 0) {
    GTEST_SKIP() << kBron << " is no git checkout, so there is no clone to copy";
  }
  const TijdelijkeMap klad;
  ASSERT_TRUE(KopieerBronnen(klad.pad()));
  // Two compilations at a time, beside the other tests; the options go on to the game.
  const e2e::Uitvoer spel =
      e2e::Draai("cd " + Aangehaald(klad.pad()) +
                 " && CMAKE_BUILD_PARALLEL_LEVEL=2 ./build.sh play --version");
  ASSERT_EQ(spel.status, 0) << spel.uit << spel.fout;
  EXPECT_TRUE(
      std::regex_search(spel.uit, std::regex("\nlandwijzer [0-9.]+\nCopyright [^]*GARANTIE")))
      << spel.uit;
  EXPECT_EQ(spel.fout, "");

  const fs::path bouwmap = klad.pad() / "build-play";
  const std::string doelen = Doelen(bouwmap);
  EXPECT_NE(doelen.find("... landwijzer\n"), std::string::npos) << doelen;
  EXPECT_FALSE(HeeftTestdoel(doelen)) << doelen;
  // Nothing ever looked for GoogleTest: it left no trace in the cache.
  const e2e::Uitvoer gtest = e2e::Draai("grep -i gtest " + Aangehaald(bouwmap / "CMakeCache.txt"));
  EXPECT_EQ(gtest.uit, "");
  // Nor for warnings as errors.
  const e2e::Uitvoer werror =
      e2e::Draai("grep '^LANDWIJZER_WERROR:BOOL=' " + Aangehaald(bouwmap / "CMakeCache.txt"));
  EXPECT_EQ(werror.uit, "LANDWIJZER_WERROR:BOOL=OFF\n");
}

TEST(Speelbouw, EenGewoneConfiguratieWerktZonderGoogleTest) {
  const TijdelijkeMap klad;
  // The tests asked for by default, GoogleTest not to be found: a warning, and no test target.
  const fs::path bouwmap = klad.pad() / "build";
  const e2e::Uitvoer configuratie =
      e2e::Draai("cmake -S " + Aangehaald(kBron) + " -B " + Aangehaald(bouwmap) +
                 " -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON");
  ASSERT_EQ(configuratie.status, 0) << configuratie.uit << configuratie.fout;
  EXPECT_NE(configuratie.fout.find("GoogleTest (libgtest-dev) is missing"), std::string::npos)
      << configuratie.fout;
  const std::string doelen = Doelen(bouwmap);
  EXPECT_NE(doelen.find("... landwijzer\n"), std::string::npos) << doelen;
  EXPECT_FALSE(HeeftTestdoel(doelen)) << doelen;
}

}  // namespace
