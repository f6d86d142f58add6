/*
 * Serves the site and the class tables over HTTP or HTTPS. Serveren loads the site, sets the
 * number of replays at once, blocks the stop signals, binds a port and then listens until a signal
 * arrives. The request handlers run on httplib's threads and share one Staat. A class request
 * passes the address limit and finds its class by the code in the path, and then its handler may
 * ask for the class's limit or the teacher's key. A game takes two requests: Begin gives out a
 * token with a seed, and SpelInschrijven takes that token in and replays the posted recording with
 * the seed kept for it.
 */
#include "server/serveren.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <semaphore>
#include <thread>

#include "console/opname.h"
#include "server/antwoorden.h"
#include "server/codes.h"
#include "server/klas_tabel.h"
#include "server/klassen.h"
#include "server/site.h"
#include "server/toegang.h"

namespace {

// 2 << 20 is 2 MiB, so the limit is 2,097,216 bytes; httplib refuses a larger body with 413, which
// the error handler in Routes puts into words.
constexpr std::size_t kGrootsteLichaam = (2 << 20) + 64;  // a recording at its limit and a token
constexpr int kEerstePoort = 8000;
constexpr int kLaatstePoort = 8099;

// Holds a reference to the options, which must outlive it. The route handlers keep references to
// this object in turn, so it must outlive the server: Serveren declares it first and it is
// destroyed last.
struct Staat {
  explicit Staat(const ServerOpties& o) : opties(o) {}
  const ServerOpties& opties;
  Site site;
  // The classes' requests of one address: a whole school behind one address posting at once.
  // The page's files, served from memory, are not counted.
  Toegang perAdres{300, 50};
  Toegang perKlas{600, 30};  // thirty pupils at once, a game each every few seconds
  // Starts at one place, and Serveren releases the others once it knows the number of cores. 1024
  // is the highest count the type promises to hold, which is why the releases are capped there.
  std::counting_semaphore<1024> naspelers{1};  // replays at once: one a core
};

// A replay's place, given back when it goes.
class Naspeelplaats {
 public:
  // Waits at most ten seconds, holding the request's thread meanwhile. The constructor does not
  // fail when no place comes free, so the caller must ask Bezet() before it replays.
  explicit Naspeelplaats(Staat& staat) : staat_(staat) {
    bezet_ = staat.naspelers.try_acquire_for(std::chrono::seconds(10));
  }
  ~Naspeelplaats() {
    // Giving back a place that was never taken would raise the count and let more replays run than
    // there are cores.
    if (bezet_) staat_.naspelers.release();
  }
  // A copy would give the same place back twice.
  Naspeelplaats(const Naspeelplaats&) = delete;
  Naspeelplaats& operator=(const Naspeelplaats&) = delete;
  bool Bezet() const { return bezet_; }

 private:
  Staat& staat_;
  bool bezet_;
};

// Returns void so that a handler can answer and stop in one statement, `return Json(...)`. The
// text is sent as it stands, so the caller must have escaped what it put in.
void Json(httplib::Response& res, int status, const std::string& json) {
  res.status = status;
  res.set_content(json, "application/json");
}

// The class of the path's code, or an answer of 404 and nothing.
std::optional<Klas> DeKlas(const Staat& staat, const httplib::Request& req,
                           httplib::Response& res) {
  // matches[1] is the code caught by the pattern in Routes, 1 to 40 lower-case letters and digits,
  // so this may be called only from routes built on that pattern. On nullopt the answer has been
  // filled in and the caller just returns.
  auto klas = KlasLezen(staat.opties.map, req.matches[1]);
  if (!klas) Json(res, 404, JsonFout("no such class"));
  return klas;
}

bool IsLeraar(const Klas& klas, const std::string& sleutel) {
  return GelijkInConstanteTijd(sleutel, klas.sleutel);
}

// The table is binary, so it travels as hex digits inside the JSON string. JsonTekst has to bring
// its own quotes, since none are written around the name here.
void KlasInfo(Staat& staat, const httplib::Request& req, httplib::Response& res) {
  const auto klas = DeKlas(staat, req, res);
  if (!klas) return;
  const std::string tabel = KlasTabel(KlasMap(staat.opties.map, klas->code));
  Json(res, 200, "{\"naam\":" + JsonTekst(klas->naam) + ",\"tabel\":\"" + Hex(tabel) + "\"}");
}

void Begin(Staat& staat, const httplib::Request& req, httplib::Response& res) {
  const auto klas = DeKlas(staat, req, res);
  if (!klas) return;
  // Asked after the class was found, so perKlas gets buckets only for classes that exist, and
  // before a token is given out, so a refused request costs none.
  if (!staat.perKlas.Mag(klas->code)) return Json(res, 429, JsonFout("too many requests"));
  const auto token = TokenUitgeven(staat.opties.map, klas->code);
  if (!token) return Json(res, 503, JsonFout("no token can be given now"));
  char zaad[32];
  // Written without quotes, as a JSON number with six decimals: 43200.5 becomes 43200.500000.
  // Seconds since midnight fit easily in the 32 characters.
  std::snprintf(zaad, sizeof zaad, "%.6f", token->zaad);
  const std::string tabel = KlasTabel(KlasMap(staat.opties.map, klas->code));
  Json(res, 200,
       "{\"token\":\"" + token->token + "\",\"zaad\":" + zaad + ",\"tabel\":\"" + Hex(tabel) +
           "\"}");
}

// What a replay's outcome answers.
void Uitslag(const Naspeling& n, httplib::Response& res) {
  // Entry 0 of the scores is unused, so the list starts at 1: a game of one player with 120 points
  // gives [120], one of two players gives [120,85].
  switch (n.uitslag) {
    case Naspeling::Uitslag::Gespeeld:
      return Json(res, 200,
                  "{\"scores\":[" + std::to_string(n.score[1]) +
                      (n.aantalSpelers == 2 ? "," + std::to_string(n.score[2]) : "") +
                      "],\"tabel\":\"" + Hex(n.tabel) + "\"}");
    // A game ended with Esc replayed as it should, so it is a 200 with no scores and not an error.
    case Naspeling::Uitslag::Afgebroken:
      return Json(res, 200, "{\"scores\":[],\"afgebroken\":true}");
    case Naspeling::Uitslag::Afwijking:
      return Json(res, 422, JsonFout(n.reden));
    case Naspeling::Uitslag::TabelFout:
      return Json(res, 503, JsonFout("the class's table cannot be written now"));
  }
}

// The body is the token, a newline and the recording. The order of the steps matters: the cheap
// checks come first, then a replay's place, and the token is taken last, so that no earlier
// refusal uses it up.
void SpelInschrijven(Staat& staat, const httplib::Request& req, httplib::Response& res) {
  const auto klas = DeKlas(staat, req, res);
  if (!klas) return;
  if (!staat.perKlas.Mag(klas->code)) return Json(res, 429, JsonFout("too many requests"));
  // Only the first newline divides the body; later ones belong to the recording. Without a newline
  // the whole body counts as the token and the recording is read as empty. That case needs its own
  // branch, because npos + 1 wraps to 0 and would pass the whole body as the recording.
  const std::size_t regel = req.body.find('\n');
  const std::string token = req.body.substr(0, regel);
  const console::GelezenOpname gelezen = console::OpnameLezen(
      regel == std::string::npos ? "" : std::string_view(req.body).substr(regel + 1));
  if (!IsCode(token, kTokenTekens)) return Json(res, 400, JsonFout("no token"));
  if (!gelezen.goed) return Json(res, 400, JsonFout(gelezen.fout));
  // Held until the handler returns, so through the replay and the return of the token.
  const Naspeelplaats plaats(staat);
  if (!plaats.Bezet()) return Json(res, 503, JsonFout("the server is busy"));
  // The seed comes from the store and not from the post, so a recording is judged with the seed
  // its token was given with.
  const auto zaad = TokenInnemen(staat.opties.map, klas->code, token);
  if (!zaad) return Json(res, 409, JsonFout("the token was used or never given"));
  const Naspeling n = KlasNaspelen(KlasMap(staat.opties.map, klas->code), gelezen.opname, *zaad,
                                   staat.opties.naspelen);
  // A table the server could not write is no fault of the game: its token may come again.
  if (n.uitslag == Naspeling::Uitslag::TabelFout) {
    // Goes back with the same seed, since the recording was made for that one. After any other
    // outcome the token stays used.
    TokenTeruggeven(staat.opties.map, klas->code, {token, *zaad});
  }
  Uitslag(n, res);
}

void Verwijder(Staat& staat, const httplib::Request& req, httplib::Response& res) {
  const auto klas = DeKlas(staat, req, res);
  if (!klas) return;
  if (!IsLeraar(*klas, req.get_param_value("leraar"))) {
    return Json(res, 403, JsonFout("not the teacher's key"));
  }
  const std::string rij = req.get_param_value("rij");
  // One character gives its distance from '0' and "10" is taken by name: "7" gives 7, while "07"
  // gives 0. A letter such as "a" gives 49, and the range check below refuses both.
  const int nummer = rij.size() == 1 ? rij[0] - '0' : rij == "10" ? 10 : 0;
  if (nummer < 1 || nummer > 10) return Json(res, 400, JsonFout("no row 1 to 10"));
  if (!RijVerwijderen(KlasMap(staat.opties.map, klas->code), nummer)) {
    return Json(res, 503, JsonFout("the class's table cannot be written now"));
  }
  // 303 makes the browser fetch the teacher's page with GET, so reloading that page does not send
  // the removal again.
  res.status = 303;
  res.set_header("Location", "/?klas=" + klas->code + "&leraar=" + klas->sleutel);
}

void Download(Staat& staat, const httplib::Request& req, httplib::Response& res) {
  const auto klas = DeKlas(staat, req, res);
  if (!klas) return;
  if (!IsLeraar(*klas, req.get_param_value("leraar"))) {
    return Json(res, 403, JsonFout("not the teacher's key"));
  }
  res.set_header("Content-Disposition", "attachment; filename=\"LANDWIJ.HS\"");
  res.set_content(KlasTabel(KlasMap(staat.opties.map, klas->code)), "application/octet-stream");
}

// The teacher's page for "/?klas=CODE&leraar=KEY"; false for any other request of "/".
bool LeraarPaginaGeven(Staat& staat, const httplib::Request& req, httplib::Response& res) {
  // Without `leraar` the request falls through to the site, so "/?klas=CODE" gets index.html.
  if (req.path != "/" || !req.has_param("leraar")) return false;
  const auto klas = KlasLezen(staat.opties.map, req.get_param_value("klas"));
  // An unknown class and a wrong key get the same answer. The result is true here too, because the
  // request has been answered and Bestand must not go on.
  if (!klas || !IsLeraar(*klas, req.get_param_value("leraar"))) {
    Json(res, 403, JsonFout("not the teacher's key"));
    return true;
  }
  // The page may load nothing, run no script and stand in no frame; only its forms may post, and
  // only to this server.
  res.set_header("Content-Security-Policy",
                 "default-src 'none'; form-action 'self'; base-uri 'none'; frame-ancestors 'none'");
  // The address of this page holds the teacher's key, which the browser would otherwise be able to
  // pass on in a Referer header.
  res.set_header("Referrer-Policy", "no-referrer");
  res.set_content(LeraarPagina(klas->code, klas->sleutel, klas->naam,
                               KlasTabel(KlasMap(staat.opties.map, klas->code))),
                  "text/html; charset=utf-8");
  return true;
}

void Bestand(Staat& staat, const httplib::Request& req, httplib::Response& res) {
  if (LeraarPaginaGeven(staat, req, res)) return;
  const SiteBestand* bestand = staat.site.Zoek(req.path);
  if (bestand == nullptr) return Json(res, 404, JsonFout("no such file"));
  // A browser may keep its copy but must ask before using it again, so a newly built page is seen
  // after a restart.
  res.set_header("Cache-Control", "no-cache");
  // One address has a plain and a gzipped form, so a cache between must keep them apart.
  res.set_header("Vary", "Accept-Encoding");
  // httplib gzips the text types by itself; the others are gzipped here, once, at the start.
  const bool tekst = bestand->type.starts_with("text/") || bestand->type == "application/json" ||
                     bestand->type == "image/svg+xml";
  if (!tekst && !bestand->gzip.empty() &&
      req.get_header_value("Accept-Encoding").find("gzip") != std::string::npos) {
    res.set_header("Content-Encoding", "gzip");
    return res.set_content(bestand->gzip, bestand->type.c_str());
  }
  res.set_content(bestand->inhoud, bestand->type.c_str());
}

void Routes(httplib::Server& server, Staat& staat) {
  const std::string code = "/klas/([a-z0-9]{1,40})";
  server.set_pre_routing_handler([&staat](const httplib::Request& req, httplib::Response& res) {
    // The path is tested first, so a request outside /klas/ never reaches Mag and takes nothing
    // from the bucket of its address.
    if (!req.path.starts_with("/klas/") || staat.perAdres.Mag(req.remote_addr)) {
      return httplib::Server::HandlerResponse::Unhandled;
    }
    Json(res, 429, JsonFout("too many requests"));
    return httplib::Server::HandlerResponse::Handled;
  });
  server.Get(code, [&](const auto& req, auto& res) { KlasInfo(staat, req, res); });
  server.Post(code + "/begin", [&](const auto& req, auto& res) { Begin(staat, req, res); });
  server.Post(code + "/spel",
              [&](const auto& req, auto& res) { SpelInschrijven(staat, req, res); });
  server.Post(code + "/verwijder", [&](const auto& req, auto& res) { Verwijder(staat, req, res); });
  server.Get(code + "/LANDWIJ\\.HS",
             [&](const auto& req, auto& res) { Download(staat, req, res); });
  // Must stay the last Get route: httplib tries them in the order they were added, and this
  // pattern would also match the class addresses above.
  server.Get("/.*", [&](const auto& req, auto& res) { Bestand(staat, req, res); });
  server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // An answer that a handler has already filled in keeps its own reason; only the bare errors of
    // httplib get a text here.
    if (res.body.empty())
      Json(res, res.status,
           JsonFout(res.status == 413   ? "the request is too large"
                    : res.status == 404 ? "no such request"
                                        : "a bad request"));
  });
}

// The port asked for (0: any that the system gives), or the first free one from 8000; -1 when
// none could be had.
int Binden(httplib::Server& server, const ServerOpties& opties) {
  if (opties.poort == 0) return server.bind_to_any_port(opties.adres);
  // A port that was asked for is tried alone, with no other in its place. Only a negative number
  // leads to the search below, which gives 8001 when 8000 is taken.
  if (opties.poort > 0) return server.bind_to_port(opties.adres, opties.poort) ? opties.poort : -1;
  for (int poort = kEerstePoort; poort <= kLaatstePoort; ++poort) {
    if (server.bind_to_port(opties.adres, poort)) return poort;
  }
  return -1;
}

// Debian's cpp-httplib is built with a listen backlog of 5: a class posting at once would find it
// full, wait a second for the retry and some be reset. The listening socket of `poort` is given a
// queue as long as the system allows (listen again on a listening socket only changes its queue).
void WachtrijVerlengen(int poort) {
  for (int fd = 0; fd < 1024; ++fd) {
    int luistert = 0;
    socklen_t lengte = sizeof luistert;
    sockaddr_storage adres{};
    socklen_t adresLengte = sizeof adres;
    // Passes over numbers that are not open, files that are not sockets, and sockets that do not
    // listen, such as connections.
    if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &luistert, &lengte) != 0 || luistert == 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&adres), &adresLengte) != 0) {
      continue;
    }
    // IPv4 and IPv6 addresses keep the port in different structures, both in network byte order.
    const int eigen = adres.ss_family == AF_INET6
                          ? ntohs(reinterpret_cast<sockaddr_in6*>(&adres)->sin6_port)
                          : ntohs(reinterpret_cast<sockaddr_in*>(&adres)->sin_port);
    if (eigen == poort) listen(fd, SOMAXCONN);
  }
}

void Instellen(httplib::Server& server) {
  server.set_payload_max_length(kGrootsteLichaam);
  // Seconds and microseconds. A connection keeps a thread of httplib's pool busy while it is open,
  // so slow and idle ones are let go after five seconds.
  server.set_read_timeout(5, 0);
  server.set_write_timeout(5, 0);
  server.set_keep_alive_timeout(5);
  server.set_keep_alive_max_count(100);
}

std::unique_ptr<httplib::Server> NieuweServer(const ServerOpties& opties) {
  if (opties.certificaat.empty()) return std::make_unique<httplib::Server>();
  // A bad certificate does not show here; Serveren finds it with is_valid() before it binds.
  return std::make_unique<httplib::SSLServer>(opties.certificaat.c_str(), opties.sleutel.c_str());
}

}  // namespace

int Serveren(const ServerOpties& opties) {
  Staat staat{opties};
  std::string reden;
  if (!staat.site.Laden(opties.site, reden)) {
    std::fprintf(stderr, "landwijzer-klas: %s\n", reden.c_str());
    return 1;
  }
  // hardware_concurrency may give 0 when the number is unknown. With 8 cores the loop releases 7
  // places, which makes 8 with the one there from the start.
  const unsigned kernen = std::max(1U, std::thread::hardware_concurrency());
  for (unsigned i = 1; i < std::min(kernen, 1024U); ++i) staat.naspelers.release();
  // Ctrl+C and SIGTERM are waited for by a thread of their own, which stops the server.
  sigset_t signalen;
  sigemptyset(&signalen);
  sigaddset(&signalen, SIGINT);
  sigaddset(&signalen, SIGTERM);
  // Must come before any thread is started, since threads inherit the mask. A thread without it
  // could receive the signal itself, whose default action ends the process before the server is
  // stopped.
  pthread_sigmask(SIG_BLOCK, &signalen, nullptr);
  const std::unique_ptr<httplib::Server> server = NieuweServer(opties);
  if (!server->is_valid()) {
    std::fprintf(stderr, "landwijzer-klas: the certificate or its key cannot be used\n");
    return 1;
  }
  Instellen(*server);
  Routes(*server, staat);
  const int poort = Binden(*server, opties);
  if (poort < 0) {
    std::fprintf(stderr, "landwijzer-klas: cannot listen on %s\n", opties.adres.c_str());
    return 1;
  }
  WachtrijVerlengen(poort);
  std::printf("%s://%s:%d/\n", opties.certificaat.empty() ? "http" : "https", opties.adres.c_str(),
              poort);
  // Stdout to a pipe or file is buffered in full, so a program waiting for the address would not
  // see it without this.
  std::fflush(stdout);
  std::thread wachter([&] {
    int signaal = 0;
    sigwait(&signalen, &signaal);
    server->stop();
  });
  const bool goed = server->listen_after_bind();
  // After a failure of the listening itself the waiting thread is woken by a signal of our own.
  if (!goed) kill(getpid(), SIGTERM);
  // The thread uses the server and the signal set by reference, so it must end before they go;
  // destroying a thread that was not joined would also end the process.
  wachter.join();
  return goed ? 0 : 1;
}
