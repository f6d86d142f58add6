/*
 * Tests the class server from outside, as a real process spoken to over HTTP. A test makes an
 * Opstelling, mostly a class in its store with KlasMakenIn, and then starts a KlasServer on both.
 * A game goes in two steps: BeginSpel fetches a token and a seed, and Stuur posts that token with
 * a recording played with that seed. The results are read back from the JSON answers with Veld,
 * and from the table's hex with Rij. The crash tests kill the server and start another on the same
 * store, so what they find afterwards came from disk.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>

#include <regex>
#include <string>
#include <thread>

#include "highscore/tijdelijke_map.h"
#include "klas_pagina.h"
#include "klas_proces.h"
#include "klas_speler.h"
#include "server/antwoorden.h"
#include "tabel_in_zicht.h"

namespace {

namespace fs = std::filesystem;

// A store and a site of one page, in a directory of the test's own.
struct Opstelling {
  // Declared before winkel and site, whose initialisers use its path; members are initialised in
  // the order of declaration.
  TijdelijkeMap map{TijdelijkeMap::Werkmap::Blijft};
  std::string winkel = (map.pad() / "klassen").string();
  std::string site = (map.pad() / "site").string();
  Opstelling() {
    fs::create_directories(site);
    SchrijfBytes(site + "/index.html", "<!DOCTYPE html><title>LANDWIJZER</title>");
    // 4096 equal bytes compress well, which lets the gzip test demand a body smaller than the
    // file.
    SchrijfBytes(site + "/landwijzer.wasm", std::string(4096, '\0'));
  }
};

// The value of a JSON text field of the server's answers (its fields hold no quotes).
std::string Veld(const std::string& json, const std::string& naam) {
  const std::size_t begin = json.find("\"" + naam + "\":");
  if (begin == std::string::npos) return "";
  // Skips the name, its two quotes and the colon. In {"token":"abc"} the name's quote is at 1, so
  // the value starts at 1 + 5 + 3 = 9; as a quote stands there, the text runs from 10 to the next
  // quote. A number runs to the next comma or closing brace instead.
  std::size_t waarde = begin + naam.size() + 3;
  const bool tekst = json[waarde] == '"';
  waarde += tekst ? 1 : 0;
  return json.substr(waarde, json.find_first_of(tekst ? "\"" : ",}", waarde) - waarde);
}

// What the server gives at the start of a game. The two belong together: a recording sent with
// this token has to be of a game played with this seed.
struct Begin {
  std::string token;
  double zaad;
};

Begin BeginSpel(httplib::Client& client, const std::string& code) {
  const auto res = client.Post("/klas/" + code + "/begin", "", "text/plain");
  EXPECT_TRUE(res && res->status == 200);
  return {Veld(res->body, "token"), std::stod(Veld(res->body, "zaad"))};
}

httplib::Result Stuur(httplib::Client& client, const std::string& code, const std::string& body) {
  return client.Post("/klas/" + code + "/spel", body, "text/plain");
}

// Row `rij` (1-10) of a table in hex: its name's bytes as text and its score.
std::pair<std::string, int> Rij(const std::string& hex, int rij) {
  std::string bytes;
  // A row is 19 bytes, so 38 hex digits: row 2 takes the digits 38 to 75, two at a time.
  for (std::size_t i = static_cast<std::size_t>(rij - 1) * 38;
       i < static_cast<std::size_t>(rij) * 38; i += 2) {
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  }
  std::uint32_t score = 0;
  // The score is in bytes 15 to 18 with the lowest byte first, so the loop starts at the highest:
  // 78 00 00 00 gives 120. The cast to unsigned char keeps a byte of 0x80 or more from being
  // extended with its sign.
  for (int i = 18; i >= 15; --i) score = score << 8 | static_cast<unsigned char>(bytes[i]);
  std::string naam = bytes.substr(0, 15);
  // Cuts the padding of spaces and NULs. The length 2 is needed, as the literal would otherwise
  // end at its NUL. For a name of padding only, find_last_not_of gives npos, npos + 1 is 0, and
  // the name becomes empty.
  naam.erase(naam.find_last_not_of(std::string(" \0", 2)) + 1);
  return {naam, static_cast<int>(score)};
}

}  // namespace

TEST(KlasServer, NieuwMaaktEenKlasMetWillekeurigeCodeEnSleutel) {
  Opstelling o;
  const Uitvoer u = KlasOpdracht({"nieuw", "--map", o.winkel, "Groep 7b"});
  EXPECT_EQ(u.status, 0);
  // The code and the key use small letters without l and digits without 0 and 1. The \1 demands
  // that the teacher's line, the second one, carries the same code as the pupils' line.
  const std::regex vorm("/\\?klas=([a-km-z2-9]{13})\n/\\?klas=\\1&leraar=[a-km-z2-9]{26}\n");
  EXPECT_TRUE(std::regex_match(u.uit, vorm)) << u.uit;
  EXPECT_TRUE(fs::is_directory(o.winkel + "/" + u.uit.substr(7, 13)));
  // A second class of the same name gets a code of its own, so a name does not have to be unique
  // in a store.
  EXPECT_NE(KlasMakenIn(o.winkel, "Groep 7b").code, u.uit.substr(7, 13));
  // In these cases status 2 goes with a command line that is wrong in form: an argument missing or
  // too many, an unknown command, a port above 65535. Status 1 goes with a value that is refused:
  // a name that is empty, has 61 characters or holds an escape character, or a site directory
  // without an index.html.
  struct {
    std::vector<std::string> argumenten;
    int status;
  } fouten[] = {
      {{"nieuw", "--map", o.winkel}, 2},
      {{"nieuw", "Groep 7b"}, 2},
      {{"nieuw", "--map", o.winkel, "a", "b"}, 2},
      {{"nieuw", "--map", o.winkel, "Groep\x1b[2J"}, 1},
      {{"nieuw", "--map", o.winkel, std::string(61, 'x')}, 1},
      {{"nieuw", "--map", o.winkel, ""}, 1},
      {{"serveer", "--map", o.winkel}, 2},
      {{"serveer", "--map", o.winkel, "--site", o.site, "--poort", "70000"}, 2},
      {{"serveer", "--map", o.winkel, "--site", o.winkel, "--poort", "0"}, 1},
      {{"anders"}, 2},
  };
  for (const auto& f : fouten) {
    SCOPED_TRACE(f.argumenten.back());
    EXPECT_EQ(KlasOpdracht(f.argumenten).status, f.status);
  }
}

TEST(KlasServer, EenSpelDatTotZijnEindSpeeltKomtInDeTabelEnGeenTokenTweeKeer) {
  Opstelling o;
  const NieuweKlas klas = KlasMakenIn(o.winkel, "Groep 7b");
  KlasServer server(o.winkel, o.site);
  auto& client = server.Client();
  const Begin begin = BeginSpel(client, klas.code);
  // The body is the token on a line of its own and then the recording. Twelve right answers give
  // the 120 points expected below.
  const std::string body = begin.token + "\n" + GespeeldSpel(begin.zaad, 12, "Ren\x82");
  const auto res = Stuur(client, klas.code, body);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200) << res->body;
  EXPECT_EQ(res->body.substr(0, 17), "{\"scores\":[120],\"");
  const auto tabel = client.Get("/klas/" + klas.code);
  ASSERT_TRUE(tabel);
  EXPECT_EQ(Veld(tabel->body, "naam"), "Groep 7b");
  EXPECT_EQ(Rij(Veld(tabel->body, "tabel"), 1), (std::pair<std::string, int>{"Ren\x82", 120}));
  // The same game once more: its token is gone.
  const auto nogmaals = Stuur(client, klas.code, body);
  ASSERT_TRUE(nogmaals);
  EXPECT_EQ(nogmaals->status, 409);
  EXPECT_EQ(nogmaals->body, "{\"fout\":\"the token was used or never given\"}");
  // The file is the game's: the terminal game opens it as it is.
  EXPECT_EQ(LeesBytes(o.winkel + "/" + klas.code + "/LANDWIJ.HS").size(), 190U);
}

TEST(KlasServer, ElkVerkeerdVerzoekKrijgtZijnEigenAntwoord) {
  Opstelling o;
  const NieuweKlas klas = KlasMakenIn(o.winkel, "Groep 7b");
  KlasServer server(o.winkel, o.site);
  auto& client = server.Client();
  const std::string k = "/klas/" + klas.code;
  const Begin begin = BeginSpel(client, klas.code);
  // Well formed but unfinished: a good token, a header and a single item. It gets past the checks
  // on form and fails in the replay.
  const std::string onaf = begin.token + "\nLWI1 k 00\nt\n";
  const std::string andereCode = std::string(13, 'a');
  // The cases share one server and one token, so their order matters. The body without a recording
  // is refused with 400 and leaves the token unused, or the unfinished input after it could not
  // get its 422. That one does use the token up, which is why the same body gets 409 the next
  // time.
  struct {
    const char* naam;
    std::string methode, pad, body;
    int status;
    std::string antwoord;  // the start of the body
  } gevallen[] = {
      {"an unknown class", "GET", "/klas/" + andereCode, "", 404, "{\"fout\":\"no such class\"}"},
      {"a code too short", "GET", "/klas/abc", "", 404, "{\"fout\":\"no such class\"}"},
      {"a code with capitals", "GET", "/klas/" + std::string(13, 'A'), "", 404, "{\"fout\":"},
      {"a code that climbs", "GET", "/klas/../" + klas.code, "", 404, "{\"fout\":"},
      {"a file not in the site", "GET", "/geheim.txt", "", 404, "{\"fout\":\"no such file\"}"},
      {"no token", "POST", k + "/spel", "LWI1 k 00\n", 400, "{\"fout\":\"no token\"}"},
      {"no recording", "POST", k + "/spel", begin.token + "\nhallo", 400,
       "{\"fout\":\"not a recording of this game\"}"},
      {"a token never given", "POST", k + "/spel", std::string(26, 'b') + "\nLWI1 k 00\n", 409,
       "{\"fout\":\"the token was used or never given\"}"},
      {"an input that stops halfway", "POST", k + "/spel", onaf, 422,
       "{\"fout\":\"no state of the start\"}"},
      {"its token again", "POST", k + "/spel", onaf, 409, "{\"fout\":\"the token was used"},
      {"a body too large", "POST", k + "/spel", std::string(3 << 20, 't'), 413,
       "{\"fout\":\"the request is too large\"}"},
      {"the teacher's page with a wrong key", "GET",
       "/?klas=" + klas.code + "&leraar=" + std::string(26, 'c'), "", 403,
       "{\"fout\":\"not the teacher's key\"}"},
      {"the teacher's page with a short key", "GET", "/?klas=" + klas.code + "&leraar=x", "", 403,
       "{\"fout\":\"not the teacher's key\"}"},
      {"the download with a wrong key", "GET", k + "/LANDWIJ.HS?leraar=" + std::string(26, 'c'), "",
       403, "{\"fout\":\"not the teacher's key\"}"},
      {"a removal with a wrong key", "POST", k + "/verwijder", "leraar=x&rij=1", 403,
       "{\"fout\":\"not the teacher's key\"}"},
      {"a removal of row 11", "POST", k + "/verwijder", "leraar=" + klas.sleutel + "&rij=11", 400,
       "{\"fout\":\"no row 1 to 10\"}"},
      {"the teacher's page", "GET", "/?klas=" + klas.code + "&leraar=" + klas.sleutel, "", 200,
       "<!DOCTYPE html>"},
      {"the download", "GET", k + "/LANDWIJ.HS?leraar=" + klas.sleutel, "", 200,
       std::string(190, '\0')},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    // The removal is posted as a form, as its fields leraar and rij are written in the body; the
    // other posts are plain text.
    const auto res = g.methode == "GET" ? client.Get(g.pad)
                                        : client.Post(g.pad, g.body,
                                                      g.pad.ends_with("verwijder")
                                                          ? "application/x-www-form-urlencoded"
                                                          : "text/plain");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, g.status);
    // Compares only as much of the body as the case gives. For the download that is 190 zero
    // bytes, the table of a class in which no game was entered.
    EXPECT_EQ(res->body.substr(0, g.antwoord.size()), g.antwoord);
  }
}

TEST(KlasServer, DeSiteKomtMetHaarTypesEnGzip) {
  Opstelling o;
  KlasServer server(o.winkel, o.site);
  auto& client = server.Client();
  // Otherwise the client would unpack the answer itself, and the size checked below would be that
  // of the unpacked file.
  client.set_decompress(false);
  const auto pagina = client.Get("/");
  ASSERT_TRUE(pagina);
  EXPECT_EQ(pagina->get_header_value("Content-Type"), "text/html; charset=utf-8");
  const auto wasm = client.Get("/landwijzer.wasm", {{"Accept-Encoding", "gzip"}});
  ASSERT_TRUE(wasm);
  EXPECT_EQ(wasm->get_header_value("Content-Type"), "application/wasm");
  EXPECT_EQ(wasm->get_header_value("Content-Encoding"), "gzip");
  EXPECT_LT(wasm->body.size(), 4096U);
}

TEST(KlasServer, TeVeelVerzoekenVanEenAdresWordenAfgewezen) {
  Opstelling o;
  const NieuweKlas klas = KlasMakenIn(o.winkel, "Groep 7b");
  KlasServer server(o.winkel, o.site);
  auto& client = server.Client();
  int afgewezen = 0;
  // More at once than a school behind one address asks (300 at once, 50 a second after).
  for (int i = 0; i < 3000 && afgewezen == 0; ++i) {
    const auto res = client.Get("/klas/" + klas.code);
    ASSERT_TRUE(res);
    if (res->status == 429) ++afgewezen;
  }
  EXPECT_EQ(afgewezen, 1);
}

TEST(KlasServer, DeLeraarVerwijdertEenRijEnWatBeantwoordWasOverleeftEenCrash) {
  Opstelling o;
  const NieuweKlas klas = KlasMakenIn(o.winkel, "Groep 7b");
  auto server = std::make_unique<KlasServer>(o.winkel, o.site);
  const Begin eerste = BeginSpel(server->Client(), klas.code);
  // Fetched before the crash and used after it, so the second game is accepted only if the new
  // server knows a token that the old one gave.
  const Begin tweede = BeginSpel(server->Client(), klas.code);
  const auto res = Stuur(server->Client(), klas.code,
                         eerste.token + "\n" + GespeeldSpel(eerste.zaad, 3, "Anna"));
  ASSERT_TRUE(res);
  ASSERT_EQ(res->status, 200) << res->body;
  // The server dies at once; what it answered, and the token it gave out, are on disk.
  EXPECT_EQ(server->Stop(SIGKILL), -1);
  server = std::make_unique<KlasServer>(o.winkel, o.site);
  // The new server has a port of its own, so the client has to be taken from it again.
  auto& client = server->Client();
  const auto naCrash =
      Stuur(client, klas.code, tweede.token + "\n" + GespeeldSpel(tweede.zaad, 5, "Bram"));
  ASSERT_TRUE(naCrash);
  EXPECT_EQ(naCrash->status, 200) << naCrash->body;
  const auto tabel = client.Get("/klas/" + klas.code);
  ASSERT_TRUE(tabel);
  // The later game stands first because rows go by score: five right answers give 50, three give
  // 30.
  EXPECT_EQ(Rij(Veld(tabel->body, "tabel"), 1), (std::pair<std::string, int>{"Bram", 50}));
  EXPECT_EQ(Rij(Veld(tabel->body, "tabel"), 2), (std::pair<std::string, int>{"Anna", 30}));
  const auto weg =
      client.Post("/klas/" + klas.code + "/verwijder", "leraar=" + klas.sleutel + "&rij=1",
                  "application/x-www-form-urlencoded");
  ASSERT_TRUE(weg);
  // The removal answers with a redirect, which the client does not follow by default, so the 303
  // itself is seen.
  EXPECT_EQ(weg->status, 303);
  const auto daarna = client.Get("/klas/" + klas.code);
  ASSERT_TRUE(daarna);
  // The rows below a removed one move up: Anna goes from row 2 to row 1 and leaves an empty row
  // behind.
  EXPECT_EQ(Rij(Veld(daarna->body, "tabel"), 1), (std::pair<std::string, int>{"Anna", 30}));
  EXPECT_EQ(Rij(Veld(daarna->body, "tabel"), 2), (std::pair<std::string, int>{"", 0}));
  // Ctrl+C ends the server cleanly.
  EXPECT_EQ(server->Stop(SIGINT), 0);
}

TEST(KlasServer, EenCrashTerwijlEenRijInDeTabelGaatVerliestNietsWatBeantwoordWas) {
  struct {
    const char* naam;
    bool bijHetSchrijven;  // the replay killed at its write, else while it waits for the lock
    std::vector<std::pair<std::string, int>> rijen;  // the table after the crash
  } gevallen[] = {
      {"the replay dies with the server before its write", false, {{"Anna", 30}, {"", 0}}},
      {"the replay outlives the server and dies at its write", true, {{"Bram", 50}, {"Anna", 30}}},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.naam);
    Opstelling o;
    const NieuweKlas klas = KlasMakenIn(o.winkel, "Groep 7b");
    const std::string tabelPad = o.winkel + "/" + klas.code + "/LANDWIJ.HS";
    auto server = std::make_unique<KlasServer>(o.winkel, o.site);
    const Begin eerste = BeginSpel(server->Client(), klas.code);
    const Begin tweede = BeginSpel(server->Client(), klas.code);
    const auto res = Stuur(server->Client(), klas.code,
                           eerste.token + "\n" + GespeeldSpel(eerste.zaad, 3, "Anna"));
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
    const std::string body = tweede.token + "\n" + GespeeldSpel(tweede.zaad, 5, "Bram");
    {
      // Another game holds the table, so the second game's replay waits at its lock with the
      // file open: the moment its row is about to go in.
      TabelInZicht tabel(tabelPad);
      // The page gets no answer: the server dies before it gives one.
      const std::jthread pagina([adres = server->Adres(), &klas, &body] {
        httplib::Client client(adres);
        EXPECT_FALSE(client.Post("/klas/" + klas.code + "/spel", body, "text/plain"));
      });
      ASSERT_TRUE(tabel.Wacht(IN_OPEN, 10'000));
      // Looked up while the server still lives: once it is dead, its child gets another parent and
      // can no longer be found through the server's pid.
      const pid_t naspeling = KindVan(server->Pid());
      EXPECT_GT(naspeling, 0);
      EXPECT_EQ(server->Stop(SIGKILL), -1);
      if (g.bijHetSchrijven) {
        // With the lock free the replay goes on to write, and the wait for IN_MODIFY puts its
        // death after that write. In the other case the lock is still held when the replay is
        // killed, so Bram's row never reaches the file.
        tabel.Loslaten();
        ASSERT_TRUE(tabel.Wacht(IN_MODIFY, 10'000));
      }
      // kill with 0 or a negative pid would signal a group of processes instead of one, so a
      // failed lookup must not get here.
      if (naspeling > 0) kill(naspeling, SIGKILL);
      // Its file closed, by itself or by its death: it writes no more.
      ASSERT_TRUE(tabel.Wacht(IN_CLOSE_WRITE, 10'000));
    }
    const std::string bytes = LeesBytes(tabelPad);
    // A replay killed at its write must still leave a file of full length, not one cut off
    // halfway.
    ASSERT_EQ(bytes.size(), 190U);
    for (std::size_t i = 0; i < g.rijen.size(); ++i) {
      EXPECT_EQ(Rij(Hex(bytes), static_cast<int>(i) + 1), g.rijen[i]);
    }
    server = std::make_unique<KlasServer>(o.winkel, o.site);
    auto& client = server->Client();
    // The unanswered game's token was taken before its replay: it comes back refused, and the
    // page says so.
    const auto opnieuw = Stuur(client, klas.code, body);
    ASSERT_TRUE(opnieuw);
    EXPECT_EQ(opnieuw->status, 409);
    EXPECT_EQ(opnieuw->body, "{\"fout\":\"the token was used or never given\"}");
    // Nothing the killed replay held stands in the next game's way.
    const Begin derde = BeginSpel(client, klas.code);
    const auto volgende =
        Stuur(client, klas.code, derde.token + "\n" + GespeeldSpel(derde.zaad, 4, "Cas"));
    ASSERT_TRUE(volgende);
    EXPECT_EQ(volgende->status, 200) << volgende->body;
    const std::string daarna = Hex(LeesBytes(tabelPad));
    // Cas's 40 points go above Anna's 30 but below Bram's 50, so both rows are one lower where
    // Bram's was written.
    EXPECT_EQ(Rij(daarna, g.bijHetSchrijven ? 2 : 1), (std::pair<std::string, int>{"Cas", 40}));
    EXPECT_EQ(Rij(daarna, g.bijHetSchrijven ? 3 : 2), (std::pair<std::string, int>{"Anna", 30}));
    EXPECT_EQ(server->Stop(SIGINT), 0);
  }
}
