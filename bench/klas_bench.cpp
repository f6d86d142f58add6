// The class server under a school's load, on loopback: 200 pupils of seven classes post their
// games at once. Each game is played first on the headless page with the seed and token the
// server gave it; then every post goes at the same moment, from a thread each. Prints the answer
// times (p50, p99, the slowest), the replays a second, the CPU a replay costs the server and its
// children (so the replays a second one core carries), the server's memory, and whether every
// class's table holds the best ten of its games by the top-ten rules.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <latch>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "highscore/tijdelijke_map.h"
#include "server/klas_pagina.h"
#include "server/klas_proces.h"
#include "server/klas_speler.h"

namespace {

constexpr int kLeerlingen = 200;
constexpr int kKlassen = 7;

struct Post {
  std::string code, body, naam;
  int score = 0;
  double ms = 0;
  int status = 0;
};

std::string Veld(const std::string& json, const std::string& naam) {
  const std::size_t begin = json.find("\"" + naam + "\":") + naam.size() + 3;
  const bool tekst = json[begin] == '"';
  const std::size_t van = begin + (tekst ? 1 : 0);
  return json.substr(van, json.find_first_of(tekst ? "\"" : ",}", van) - van);
}

// Seconds of CPU of the process and of its children that it waited for, and its peak memory.
struct ProcesStand {
  double cpu = 0;
  long hoogsteKb = 0;
};
ProcesStand Stand(pid_t pid) {
  ProcesStand stand;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string regel;
  std::getline(stat, regel);
  std::istringstream velden(regel.substr(regel.rfind(')') + 2));
  std::vector<std::string> v{std::istream_iterator<std::string>(velden), {}};
  const double tik = static_cast<double>(sysconf(_SC_CLK_TCK));
  for (int i : {11, 12, 13, 14}) stand.cpu += std::stod(v[static_cast<std::size_t>(i)]) / tik;
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  while (std::getline(status, regel)) {
    if (regel.starts_with("VmHWM:")) stand.hoogsteKb = std::stol(regel.substr(6));
  }
  return stand;
}

double Percentiel(std::vector<double> ms, double p) {
  std::sort(ms.begin(), ms.end());
  return ms[static_cast<std::size_t>(p * static_cast<double>(ms.size() - 1))];
}

// The class's table as the top-ten rules make it of these games, in the order they were
// answered: the best ten scores (a later equal score below the earlier ones).
bool TabelKlopt(const std::string& tabelHex, std::vector<const Post*> posts) {
  std::vector<int> verwacht;
  for (const Post* p : posts) {
    if (p->score > 0) verwacht.push_back(p->score);
  }
  std::sort(verwacht.rbegin(), verwacht.rend());
  verwacht.resize(10, 0);
  for (int r = 0; r < 10; ++r) {
    std::uint32_t score = 0;
    for (int b = 18; b >= 15; --b) {
      score = score << 8 |
              static_cast<std::uint32_t>(std::stoi(
                  tabelHex.substr(static_cast<std::size_t>(r * 38 + b * 2), 2), nullptr, 16));
    }
    if (static_cast<int>(score) != verwacht[static_cast<std::size_t>(r)]) return false;
  }
  return true;
}

}  // namespace

int main() {
  TijdelijkeMap map(TijdelijkeMap::Werkmap::Blijft);
  const std::string winkel = (map.pad() / "klassen").string();
  const std::string site = (map.pad() / "site").string();
  std::filesystem::create_directories(site);
  SchrijfBytes(site + "/index.html", "<!DOCTYPE html><title>LANDWIJZER</title>");
  std::vector<std::string> codes;
  for (int k = 0; k < kKlassen; ++k)
    codes.push_back(KlasMakenIn(winkel, "Groep " + std::to_string(k)).code);
  KlasServer server(winkel, site);
  std::mt19937 kans(2027);
  std::vector<Post> posts(kLeerlingen);
  std::size_t bytes = 0;
  for (int i = 0; i < kLeerlingen; ++i) {
    Post& p = posts[static_cast<std::size_t>(i)];
    p.code = codes[static_cast<std::size_t>(i % kKlassen)];
    const auto begin = server.Client().Post("/klas/" + p.code + "/begin", "", "text/plain");
    const int goed = static_cast<int>(kans() % 16);
    p.naam = "Leerling " + std::to_string(i);
    p.body = Veld(begin->body, "token") + "\n" +
             GespeeldSpel(std::stod(Veld(begin->body, "zaad")), goed, p.naam);
    bytes += p.body.size();
  }
  const ProcesStand voor = Stand(server.Pid());
  const std::string adres = server.Adres();
  // The address's bucket full again, as two hundred pupils' own addresses would have theirs.
  std::this_thread::sleep_for(std::chrono::seconds(7));
  std::latch samen(kLeerlingen);
  std::vector<std::thread> draden;
  const auto start = std::chrono::steady_clock::now();
  for (Post& p : posts) {
    draden.emplace_back([&p, &server, &samen] {
      httplib::Client client(server.Adres());
      client.set_read_timeout(60, 0);
      samen.arrive_and_wait();
      const auto t0 = std::chrono::steady_clock::now();
      const auto res = client.Post("/klas/" + p.code + "/spel", p.body, "text/plain");
      p.ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      p.status = res ? res->status : -static_cast<int>(res.error());
      if (res && res->status == 200) p.score = std::stoi(res->body.substr(11));
    });
  }
  for (std::thread& d : draden) d.join();
  const double wand =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const ProcesStand na = Stand(server.Pid());
  std::vector<double> ms;
  int goed = 0;
  for (const Post& p : posts) {
    ms.push_back(p.ms);
    goed += p.status == 200 ? 1 : 0;
  }
  std::map<int, int> statussen;
  for (const Post& p : posts) ++statussen[p.status];
  for (const auto& [status, aantal] : statussen) {
    if (status != 200)
      std::printf("  answered %d (below 0: httplib's error)  %d\n", status, aantal);
  }
  bool tabellen = true;
  for (const std::string& code : codes) {
    std::vector<const Post*> vanKlas;
    for (const Post& p : posts) {
      if (p.code == code) vanKlas.push_back(&p);
    }
    tabellen =
        tabellen && TabelKlopt(Veld(server.Client().Get("/klas/" + code)->body, "tabel"), vanKlas);
  }
  const double cpuPerSpel = (na.cpu - voor.cpu) / kLeerlingen;
  std::printf("landwijzer-klas on loopback, %d pupils of %d classes posting at once (%u cores)\n",
              kLeerlingen, kKlassen, std::thread::hardware_concurrency());
  std::printf("  answered 200 OK          %d of %d\n", goed, kLeerlingen);
  std::printf("  body, mean               %.1f KB\n",
              static_cast<double>(bytes) / kLeerlingen / 1024);
  std::printf("  answer time p50          %.1f ms\n", Percentiel(ms, 0.50));
  std::printf("  answer time p99          %.1f ms\n", Percentiel(ms, 0.99));
  std::printf("  answer time, slowest     %.1f ms\n", Percentiel(ms, 1.0));
  std::printf("  all 200 answered in      %.2f s (%.0f replays a second)\n", wand,
              kLeerlingen / wand);
  std::printf("  CPU a replay (server and children)  %.2f ms: %.0f replays a second a core\n",
              cpuPerSpel * 1000, 1 / cpuPerSpel);
  std::printf("  server's peak memory     %.1f MiB\n", static_cast<double>(na.hoogsteKb) / 1024);
  std::printf("  tables by the top-ten rules  %s\n", tabellen ? "yes" : "NO");
  return goed == kLeerlingen && tabellen ? 0 : 1;
}
