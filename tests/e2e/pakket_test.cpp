// Installing the game: cmake --install puts every file in its place, the version is the same
// wherever it is shown, and the Debian package of cpack passes lintian, installs with dpkg into a
// scratch root and plays from its /usr/games there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "bediening.h"
#include "bestanden.h"
#include "highscore/tijdelijke_map.h"
#include "speelhulp.h"
#include "tmux.h"

namespace {

using e2e::Aangehaald;
using e2e::Opties;
using e2e::Tmux;
namespace fs = std::filesystem;

// The build directory holds the program and the CPack configuration.
const fs::path kBouwmap = fs::path(LANDWIJZER_BINARY).parent_path();
const fs::path kBron = LANDWIJZER_BRON;

// The first group of `patroon` in `tekst`, or "" when it does not occur.
std::string Zoek(const std::string& tekst, const char* patroon) {
  std::smatch treffer;
  return std::regex_search(tekst, treffer, std::regex(patroon)) ? treffer[1].str() : "";
}

// The lines of `tekst` that end in a letter and a hyphen, glued to the first word of the next
// line without the hyphen, where that glued word occurs in `bron`: words that the typesetter
// broke by hyphenation, where "zwart-" before "wit" is a hyphen of the word itself.
std::vector<std::string> AfgebrokenWoorden(const std::string& tekst, const std::string& bron) {
  std::vector<std::string> regels, afgebroken;
  std::istringstream stroom(tekst);
  for (std::string regel; std::getline(stroom, regel);) regels.push_back(regel);
  const std::regex eind("([[:alpha:]]+)-$"), begin("^\\s*([[:alpha:]]+)");
  for (std::size_t i = 0; i + 1 < regels.size(); ++i) {
    std::smatch voor, na;
    if (std::regex_search(regels[i], voor, eind) && std::regex_search(regels[i + 1], na, begin) &&
        bron.find(voor[1].str() + na[1].str()) != std::string::npos) {
      afgebroken.push_back(voor[1].str() + "-" + na[1].str());
    }
  }
  return afgebroken;
}

TEST(Pakket, CmakeInstallZetElkBestandOpZijnPlaats) {
  const TijdelijkeMap klad;
  const e2e::Uitvoer installatie = e2e::Draai("cmake --install " + Aangehaald(kBouwmap) +
                                              " --strip --prefix " + Aangehaald(klad.pad()));
  ASSERT_EQ(installatie.status, 0) << installatie.uit << installatie.fout;
  for (const char* bestand :
       {"games/landwijzer", "share/man/man6/landwijzer.6.gz", "share/doc/landwijzer/copyright",
        "share/doc/landwijzer/changelog.gz", "share/applications/landwijzer.desktop",
        "share/icons/hicolor/scalable/apps/landwijzer.svg",
        "share/metainfo/io.github.landwijzer.landwijzer.metainfo.xml"}) {
    EXPECT_TRUE(fs::is_regular_file(klad.pad() / bestand)) << bestand;
  }
  EXPECT_NE(fs::status(klad.pad() / "games/landwijzer").permissions() & fs::perms::owner_exec,
            fs::perms::none);
  // Stripped: no symbol table left.
  const e2e::Uitvoer symbolen = e2e::Draai("nm " + Aangehaald(klad.pad() / "games/landwijzer"));
  EXPECT_NE(symbolen.fout.find("no symbols"), std::string::npos) << symbolen.uit.substr(0, 200);

  const fs::path handleiding = klad.pad() / "share/man/man6/landwijzer.6.gz";
  // The manual page is sound roff: groff warns of nothing.
  const e2e::Uitvoer groff = e2e::Draai("zcat " + Aangehaald(handleiding) + " | groff -man -ww -z");
  EXPECT_EQ(groff.status, 0) << groff.fout;
  EXPECT_EQ(groff.fout, "");
  const std::string bron = e2e::Draai("zcat " + Aangehaald(handleiding)).uit;
  const e2e::Uitvoer man = e2e::Draai("MANWIDTH=80 man -l " + Aangehaald(handleiding));
  for (const char* kop : {"NAAM", "OVERZICHT", "OPTIES", "BESTANDEN", "OMGEVING", "AUTEUR", "BUGS",
                          "COPYRIGHT", "ZIE OOK", "LANDWIJ.HS", "NO_COLOR", "TERM", "LC_ALL",
                          "-s, --stil", "-V, --version", "MIT-licentie", "/issues"}) {
    EXPECT_NE(man.uit.find(kop), std::string::npos) << kop << "\n" << man.uit;
  }
  // Dutch compounds are never split by English hyphenation rules, at any width of the terminal.
  for (int breedte = 40; breedte <= 80; breedte += 5) {
    const e2e::Uitvoer gezet =
        e2e::Draai("zcat " + Aangehaald(handleiding) +
                   " | groff -man -Tascii -P-cbou -rLL=" + std::to_string(breedte) + "n");
    EXPECT_EQ(AfgebrokenWoorden(gezet.uit, bron), std::vector<std::string>{}) << gezet.uit;
  }

  // The copyright file in Debian's machine-readable format, whose Expat paragraph is LICENSE's
  // text below its copyright line, each line indented, a blank line written as " .".
  const std::string copyright = e2e::Inhoud(klad.pad() / "share/doc/landwijzer/copyright");
  EXPECT_TRUE(copyright.starts_with(
      "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
  EXPECT_NE(
      copyright.find("\nFiles: *\nCopyright: 2026 the LANDWIJZER developers\nLicense: Expat\n"),
      std::string::npos)
      << copyright;
  std::string licentie = e2e::Inhoud(kBron / "LICENSE");
  licentie = licentie.substr(licentie.find("\n\n", licentie.find("Copyright")) + 2);
  std::string paragraaf;
  std::istringstream regels(copyright.substr(copyright.rfind("\nLicense: Expat\n") + 16));
  for (std::string regel; std::getline(regels, regel) && regel.starts_with(" ");) {
    paragraaf += (regel == " ." ? "" : regel.substr(1)) + "\n";
  }
  EXPECT_EQ(paragraaf, licentie);

  const e2e::Uitvoer menu = e2e::Draai(
      "desktop-file-validate " + Aangehaald(klad.pad() / "share/applications/landwijzer.desktop"));
  EXPECT_EQ(menu.status, 0) << menu.uit;
  EXPECT_EQ(menu.uit.find("error"), std::string::npos) << menu.uit;
  EXPECT_EQ(menu.uit.find("warning"), std::string::npos) << menu.uit;
  // English beside the Dutch, for a desktop in English.
  const std::string ingang = e2e::Inhoud(klad.pad() / "share/applications/landwijzer.desktop");
  for (const char* sleutel : {"\nName[en]=", "\nComment[en]=", "\nKeywords[en]="}) {
    EXPECT_NE(ingang.find(sleutel), std::string::npos) << sleutel << "\n" << ingang;
  }
}

// What the software centres show: AppStream's own validator, at its strictest, finds nothing in
// the metainfo (without the network: its addresses are the repository's, which the check need
// not reach), the desktop file it starts the game by is one that is installed, and its latest
// release is CHANGELOG's latest entry.
TEST(Pakket, DeMetainfoIsVoorAppstreamZonderOpmerking) {
  const TijdelijkeMap klad;
  const e2e::Uitvoer installatie =
      e2e::Draai("cmake --install " + Aangehaald(kBouwmap) + " --prefix " + Aangehaald(klad.pad()));
  ASSERT_EQ(installatie.status, 0) << installatie.uit << installatie.fout;
  const fs::path metainfo =
      klad.pad() / "share/metainfo/io.github.landwijzer.landwijzer.metainfo.xml";
  const e2e::Uitvoer controle =
      e2e::Draai("appstreamcli validate --pedantic --no-net " + Aangehaald(metainfo));
  EXPECT_EQ(controle.status, 0) << controle.uit << controle.fout;
  EXPECT_FALSE(std::regex_search(controle.uit, std::regex("^[EWIP]: ", std::regex::multiline)))
      << controle.uit;
  // The validator does not look for the desktop file: a software centre that cannot find it
  // lists the game but has no way to start it.
  const std::string starter =
      Zoek(e2e::Inhoud(metainfo), "<launchable type=\"desktop-id\">([^<]*)</launchable>");
  ASSERT_FALSE(starter.empty()) << "no launchable of type desktop-id";
  EXPECT_TRUE(fs::is_regular_file(klad.pad() / "share/applications" / starter)) << starter;
  // The first entry of CHANGELOG, "landwijzer (1.0.0) unstable; urgency=medium", signed on
  // Sun, 20 Dec 2026.
  const std::string wijzigingen = e2e::Inhoud(kBron / "CHANGELOG");
  const std::string versie = Zoek(wijzigingen, "^landwijzer \\(([^)]+)\\) ");
  const std::string uitgave = Zoek(e2e::Inhoud(metainfo), "<releases>\\s*(<release [^>]*>)");
  EXPECT_EQ(uitgave, "<release version=\"" + versie + "\" date=\"2026-12-20\"/>") << uitgave;
}

TEST(Pakket, DeVersieIsOveralDezelfde) {
  // CHANGELOG's latest entry is this release: "landwijzer (1.0.0) unstable; urgency=medium".
  const std::string wijzigingen = e2e::Inhoud(kBron / "CHANGELOG");
  const std::string versie = Zoek(wijzigingen, "^landwijzer \\(([^)]+)\\) ");
  ASSERT_TRUE(std::regex_match(versie, std::regex("[0-9]+\\.[0-9]+\\.[0-9]+"))) << wijzigingen;
  EXPECT_EQ(Zoek(e2e::Inhoud(kBron / "CMakeLists.txt"), "project\\(landwijzer VERSION ([0-9.]+)"),
            versie);
  const e2e::Uitvoer programma = e2e::Draai(Aangehaald(LANDWIJZER_BINARY) + " --version");
  EXPECT_EQ(Zoek(programma.uit, "^landwijzer ([^\n]+)\n"), versie) << programma.uit;

  // The manual page carries the release's version and date, the date of that entry.
  const std::string datum = Zoek(wijzigingen, "\n -- [^\n]*>  ([^\n]+)\n");
  const e2e::Uitvoer dag = e2e::Draai("date -u -d '" + datum + "' +%F");
  ASSERT_EQ(dag.status, 0) << datum << dag.fout;
  const e2e::Uitvoer man =
      e2e::Draai("MANWIDTH=80 man -l " + Aangehaald(kBouwmap / "packaging/landwijzer.6.gz"));
  EXPECT_NE(man.uit.find("landwijzer " + versie), std::string::npos) << man.uit;
  EXPECT_NE(man.uit.find(dag.uit.substr(0, dag.uit.size() - 1)), std::string::npos) << man.uit;
}

// The names in a Depends field, without their versions.
std::vector<std::string> Pakketnamen(const std::string& veld) {
  std::vector<std::string> namen;
  const std::regex naam("(^|, )([a-z0-9.+-]+)");
  for (auto i = std::sregex_iterator(veld.begin(), veld.end(), naam); i != std::sregex_iterator();
       ++i) {
    namen.push_back((*i)[2].str());
  }
  return namen;
}

// A dpkg database in `wortel` that knows the packages `namen` as this machine has them installed
// (their lines of /var/lib/dpkg/status, and empty file lists), so dpkg checks the dependencies
// against the real versions while it installs into the scratch root.
void MaakDpkgDatabase(const fs::path& wortel, const std::vector<std::string>& namen) {
  const fs::path database = wortel / "var/lib/dpkg";
  fs::create_directories(database / "info");
  fs::create_directories(database / "updates");
  std::string lijst;
  for (const std::string& naam : namen) lijst += " " + naam;
  const e2e::Uitvoer status = e2e::Draai("dpkg-query -s" + lijst);
  ASSERT_EQ(status.status, 0) << status.fout;
  std::ofstream(database / "status") << status.uit;
  const e2e::Uitvoer volle = e2e::Draai("dpkg-query -W -f '${binary:Package}\\n'" + lijst);
  std::istringstream stroom(volle.uit);
  for (std::string naam; std::getline(stroom, naam);)
    std::ofstream(database / "info" / (naam + ".list"));
}

TEST(Pakket, HetDebianPakketIsLintianSchoonInstalleertEnSpeeltUitUsrGames) {
  const TijdelijkeMap klad;
  const fs::path pakketmap = klad.pad() / "pakket";
  const e2e::Uitvoer cpack =
      e2e::Draai("cpack --config " + Aangehaald(kBouwmap / "CPackConfig.cmake") + " -G DEB -B " +
                 Aangehaald(pakketmap));
  ASSERT_EQ(cpack.status, 0) << cpack.uit << cpack.fout;
  fs::path deb;
  for (const auto& ingang : fs::directory_iterator(pakketmap)) {
    if (ingang.path().extension() == ".deb") deb = ingang.path();
  }
  ASSERT_FALSE(deb.empty()) << cpack.uit;

  // Neither an error nor a warning; lintian's exit status says so as well.
  const e2e::Uitvoer lintian = e2e::Draai("lintian --fail-on error,warning " + Aangehaald(deb));
  EXPECT_EQ(lintian.status, 0) << lintian.uit << lintian.fout;
  EXPECT_FALSE(std::regex_search(lintian.uit, std::regex("^[EW]: ", std::regex::multiline)))
      << lintian.uit;

  const e2e::Uitvoer velden = e2e::Draai("dpkg-deb -f " + Aangehaald(deb));
  ASSERT_EQ(velden.status, 0) << velden.fout;
  EXPECT_NE(velden.uit.find("Package: landwijzer\n"), std::string::npos) << velden.uit;
  EXPECT_NE(velden.uit.find("Section: games\n"), std::string::npos) << velden.uit;
  EXPECT_TRUE(std::regex_search(velden.uit, std::regex("\nMaintainer: [^<\n]+ <[^@>]+@[^.>]+\\.")))
      << velden.uit;
  // The libraries the program links, as dpkg-shlibdeps found them, the C++ runtime among them.
  const std::string afhankelijk = Zoek(velden.uit, "\nDepends: ([^\n]+)\n");
  std::vector<std::string> verwacht = {"libc6", "libgcc-s1", "libncursesw6", "libstdc++6",
                                       "libtinfo6"};
#if LANDWIJZER_ALSA
  verwacht.insert(verwacht.begin(), "libasound2");
#endif
  EXPECT_EQ(Pakketnamen(afhankelijk), verwacht) << afhankelijk;
  // The description in lines of at most 80 characters.
  std::istringstream regels(e2e::Draai("dpkg-deb -f " + Aangehaald(deb) + " Description").uit);
  for (std::string regel; std::getline(regels, regel);) EXPECT_LE(regel.size(), 80u) << regel;

  const fs::path wortel = klad.pad() / "wortel";
  MaakDpkgDatabase(wortel, Pakketnamen(afhankelijk));
  const std::string dpkg = "PATH=/usr/sbin:/sbin:$PATH dpkg --root=" + Aangehaald(wortel) +
                           " --force-not-root --log=/dev/null ";
  const e2e::Uitvoer installatie = e2e::Draai(dpkg + "-i " + Aangehaald(deb));
  ASSERT_EQ(installatie.status, 0) << installatie.uit << installatie.fout;
  EXPECT_EQ(installatie.fout, "");
  const e2e::Uitvoer lijst = e2e::Draai(dpkg + "-L landwijzer");
  for (const char* bestand :
       {"/usr/games/landwijzer\n", "/usr/share/man/man6/landwijzer.6.gz\n",
        "/usr/share/doc/landwijzer/copyright\n", "/usr/share/doc/landwijzer/changelog.gz\n",
        "/usr/share/applications/landwijzer.desktop\n",
        "/usr/share/icons/hicolor/scalable/apps/landwijzer.svg\n",
        "/usr/share/metainfo/io.github.landwijzer.landwijzer.metainfo.xml\n"}) {
    EXPECT_NE(lijst.uit.find(bestand), std::string::npos) << bestand << lijst.uit;
  }

  const fs::path programma = wortel / "usr/games/landwijzer";
  Opties opties;
  opties.programma = programma.string();
  {
    Tmux tmux(opties);
    ASSERT_TRUE(e2e::WachtTot(tmux, [](const auto& s) {
      return e2e::OpRij(s, 21, "ZOR Software");
    })) << tmux.Tekst();
    EXPECT_TRUE(tmux.WachtOp("Druk op de spatiebalk")) << tmux.Tekst();
    tmux.Toetsen({"Escape"});
    EXPECT_EQ(tmux.Afsluitstatus(), 0) << tmux.Tekst();
    EXPECT_EQ(tmux.Foutuitvoer(), "");
  }

  // Purged, the package leaves nothing behind.
  const e2e::Uitvoer weg = e2e::Draai(dpkg + "--purge landwijzer");
  ASSERT_EQ(weg.status, 0) << weg.uit << weg.fout;
  EXPECT_FALSE(fs::exists(wortel / "usr"));
}

}  // namespace
