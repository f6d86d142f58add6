#include "meten.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <thread>

#include "paneel.h"
#include "proces.h"
#include "speelhulp.h"
#include "werkmap.h"

namespace bench {
namespace {

constexpr int kStarts = 15;      // fresh starts: time to the first screen and Esc to the end
constexpr int kJRondes = 10;     // "j" on the instructions question until the rules page shows
constexpr int kExtraSpelen = 2;  // games after the measured one, for more samples of the clock
constexpr double kTick = 1 / 18.2065;
constexpr double kPauze2s = 36 * kTick;  // the 2 s pause before the time-out message, in ticks
constexpr double kKlokDoel =
    200 * kTick;  // the answer clock runs out at its 100th event of 2 ticks
constexpr double kFrame = 1.0 / 60;

double Seconden(Tijd::duration d) {
  return std::chrono::duration<double>(d).count();
}

void Slaap(double seconden) {
  if (seconden > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconden));
}

// -- What the pane shows ----------------------------------------------------------------------

bool RijHeeft(const Rijen& r, int rij, const std::string& tekst) {
  return static_cast<std::size_t>(rij) <= r.size() && e2e::OpRij(r, rij, tekst);
}

// The cell at row `rij`, column `kolom` (both from 1) as UTF-8.
std::string Cel(const Rijen& r, int rij, int kolom) {
  if (static_cast<std::size_t>(rij) > r.size()) return "";
  const std::string& regel = r[static_cast<std::size_t>(rij - 1)];
  int teller = 0;
  for (std::size_t i = 0; i < regel.size(); ++i) {
    if ((static_cast<unsigned char>(regel[i]) & 0xC0) == 0x80) continue;
    if (++teller < kolom) continue;
    std::size_t eind = i + 1;
    while (eind < regel.size() && (static_cast<unsigned char>(regel[eind]) & 0xC0) == 0x80) ++eind;
    return regel.substr(i, eind - i);
  }
  return "";
}

bool IsTitel(const Rijen& r) {
  return RijHeeft(r, 25, "[Esc] = Einde") && RijHeeft(r, 24, "Druk op de spatiebalk");
}
bool IsAankondiging(const Rijen& r) {
  return RijHeeft(r, 16, "NIVEAU") && RijHeeft(r, 24, "Druk op de spatiebalk");
}
// A question waiting for its answer: a place in the box, the prompt, no letter beside it yet.
bool IsVraag(const Rijen& r) {
  return RijHeeft(r, 14, "Kies de provincie:") && !e2e::GevraagdePlaats(r).empty() &&
         Cel(r, 14, 30) == " ";
}
bool ToontIets(const Rijen& r) {
  return std::any_of(r.begin(), r.end(), [](const std::string& rij) {
    return rij.find_first_not_of(' ') != std::string::npos;
  });
}

// -- Figures ----------------------------------------------------------------------------------

// "median (min-max)" of a list with `d` decimals; "-" when empty.
std::string Spreiding(int d, std::vector<double> w) {
  if (w.empty()) return "-";
  std::sort(w.begin(), w.end());
  const std::size_t n = w.size();
  const double m = n % 2 ? w[n / 2] : (w[n / 2 - 1] + w[n / 2]) / 2;
  char tekst[96];
  std::snprintf(tekst, sizeof tekst, "%.*f (%.*f-%.*f)", d, m, d, w.front(), d, w.back());
  return tekst;
}

struct Venster {
  double cpu = 0, wekken = 0, cpuStat = 0, bps = 0, beelden = 0, schaduw = 0, piekMib = 0;
  bool loopt = false;
};

// Measures the process for `duur` seconds from now: CPU as % of one core (from the on-CPU
// nanoseconds and from the ticks of /proc/PID/stat), bytes written per second, the redraws and
// light shades per second that reached the terminal, and the peak memory after it.
Venster Meet(Paneel& p, double duur) {
  const pid_t pid = p.Pid();
  const Stand a = bench::Meet(pid);
  Slaap(duur);
  const Stand b = bench::Meet(pid);
  Venster v;
  v.piekMib = PiekMib(pid);
  v.loopt = Loopt(pid);
  Slaap(0.05);  // the last of the output into the log
  const double s = Seconden(b.tijd - a.tijd);
  const Uitvoer uit = p.UitvoerTussen(a.tijd, b.tijd);
  const double klok = static_cast<double>(sysconf(_SC_CLK_TCK));
  v.cpu = 100 * static_cast<double>(b.ns - a.ns) / 1e9 / s;
  v.wekken = static_cast<double>(b.keer - a.keer) / s;
  v.cpuStat = 100 * static_cast<double>(b.ticks - a.ticks) / klok / s;
  v.bps = static_cast<double>(b.wchar - a.wchar) / s;
  v.beelden = static_cast<double>(uit.beelden) / s;
  v.schaduw = static_cast<double>(uit.schaduwen) / s;
  return v;
}

class Run {
 public:
  Run(std::string binary, double duur) : binary_(std::move(binary)), duur_(duur) {}

  void Spel();
  void Peer(const std::string& naam, const std::string& waar);
  void Tabellen() const;

 private:
  struct Starts {
    std::vector<double> eerst, titel, esc, pss, rss;
  };

  std::unique_ptr<Paneel> NieuwPaneel(const std::string& programma,
                                      const std::vector<std::string>& argumenten = {}) {
    return std::make_unique<Paneel>(programma, argumenten, werk_.Volgende());
  }
  // Gives `waarde` when it holds one; otherwise stops the run with `fout` and what the pane shows.
  template <typename T>
  T Moet(std::optional<T> waarde, const std::string& fout) {
    if (waarde) return *waarde;
    std::string tekst = "meten: " + fout;
    if (spel_ != nullptr) {
      tekst += "; the pane shows:\n";
      for (const auto& rij : spel_->Scherm()) tekst += rij + "\n";
    }
    throw std::runtime_error(tekst);
  }
  double Willekeurig(double van, double breedte) {
    return std::uniform_real_distribution<double>(van, van + breedte)(toeval_);
  }

  double EscTotEinde(Paneel& p);
  Starts DoeStarts(const std::vector<std::string>& opties);
  void Latentie(Paneel& p, std::string_view toets, const Klaar& klaar, std::vector<double>& in);
  void Speel(Paneel& p, const std::vector<std::string>& plan, const std::function<void(Tijd)>& bij);
  void NaamEnSlot(Paneel& p);
  void NaarRegels(Paneel& p);

  std::string binary_;
  double duur_;
  Werkmap werk_;
  std::mt19937 toeval_{std::random_device{}()};
  Paneel* spel_ = nullptr;  // the game's pane now running, for the message when a step fails

  std::map<std::string, Venster> scherm_;
  Starts gewoon_, stil_;
  std::vector<double> j_, echo_, klok_;
  struct PeerMeting {
    std::string naam, waar;
    Venster v;
  };
  std::vector<PeerMeting> peers_;
};

// Presses Esc on the title screen and gives the milliseconds until the process has gone, looked
// for every 0.1 ms (a pause that leaves a core free for the game on a small machine).
double Run::EscTotEinde(Paneel& p) {
  const pid_t pid = p.Pid();
  const Tijd voor = p.Toetsen("Escape");
  while (Loopt(pid)) std::this_thread::sleep_for(100us);
  return 1000 * Seconden(std::chrono::steady_clock::now() - voor);
}

// Fresh starts with `opties`: from the start to the first output that shows (the loading
// screen) and to the title, the memory on the title, then a lone Esc at a random point of the
// title's pass.
Run::Starts Run::DoeStarts(const std::vector<std::string>& opties) {
  Starts s;
  for (int i = 0; i < kStarts; ++i) {
    auto p = NieuwPaneel(binary_, opties);
    spel_ = p.get();
    p->Starten();
    const Tijd eerst = Moet(p->WachtTot(ToontIets, 5s), "the game never drew");
    const Tijd titel = Moet(p->WachtTot(IsTitel, 5s), "the title never showed");
    s.eerst.push_back(1000 * Seconden(eerst - p->start));
    s.titel.push_back(1000 * Seconden(titel - p->start));
    Slaap(Willekeurig(0.3, 0.11));
    const Geheugen g = GeheugenVan(p->Pid());
    s.pss.push_back(g.pss);
    s.rss.push_back(g.rss);
    s.esc.push_back(EscTotEinde(*p));
    spel_ = nullptr;
  }
  return s;
}

// Presses `toets` with the moment noted, and adds the milliseconds until `klaar` holds to `in`;
// a key that was lost adds nothing (it is pressed again until the screen comes).
void Run::Latentie(Paneel& p, std::string_view toets, const Klaar& klaar, std::vector<double>& in) {
  const Tijd voor = p.Toetsen(toets);
  if (const auto gezien = p.WachtTot(klaar, 2s)) {
    in.push_back(1000 * Seconden(*gezien - voor));
    return;
  }
  Moet(p.DrukTot(toets, klaar), "\"" + std::string(toets) + "\" never led on");
}

// Plays one game from its first announcement; `plan` gives the outcome of each question: "tijd"
// lets the clock run out, "goed" answers right, "fout" wrong. `bij` runs once the first question
// shows, with the moment it was seen.
void Run::Speel(Paneel& p, const std::vector<std::string>& plan,
                const std::function<void(Tijd)>& bij) {
  std::string vorige = "tijd";
  for (std::size_t i = 0; i < plan.size(); ++i) {
    const std::string& soort = plan[i];
    Tijd gezien;
    if (vorige == "goed") {
      // The same turn goes on: the place leaves its box, then the next one comes.
      Moet(p.WachtTot([](const Rijen& r) { return e2e::GevraagdePlaats(r).empty(); }, 20s),
           "the place never left its box");
      gezien = Moet(p.WachtTot(IsVraag, 20s), "no next question");
    } else {
      Moet(p.WachtTot(IsAankondiging, 30s), "no announcement");
      gezien = Moet(p.DrukTot("Space", IsVraag), "no question");
    }
    if (i == 0 && bij) bij(gezien);
    const char juist = e2e::JuisteLetter(e2e::GevraagdePlaats(p.Scherm()));
    if (juist == 0) Moet<int>(std::nullopt, "a place not in the table");
    if (soort == "tijd") {
      const Tijd om = Moet(p.WachtOpTekst("T I J D   I S   O M", 25s), "the clock never ran out");
      klok_.push_back(Seconden(om - gezien) - kPauze2s);
    } else {
      const std::string letter(1, soort == "goed" ? juist : (juist == 'A' ? 'B' : 'A'));
      Latentie(
          p, letter, [letter](const Rijen& r) { return Cel(r, 14, 30) == letter; }, echo_);
    }
    vorige = soort;
  }
  Moet(p.WachtOpTekst("UW SPEL IS AFGELOPEN", 30s), "the game did not end");
}

// The high-score table: a name when it asks one, then its closing wait.
void Run::NaamEnSlot(Paneel& p) {
  Moet(p.WachtTot(
           [](const Rijen& r) {
             return RijHeeft(r, 10, "HOOGSTE SCORES") && (RijHeeft(r, 25, "Voer uw naam in") ||
                                                          RijHeeft(r, 25, "Druk op de spatiebalk"));
           },
           20s),
       "no high-score table");
  if (Toont("Voer uw naam in")(p.Scherm())) {
    p.Typ("meten");
    p.Toetsen("Enter");
    Moet(p.WachtTot([](const Rijen& r) { return RijHeeft(r, 25, "Druk op de spatiebalk"); }, 5s),
         "no closing wait");
  }
}

// "j" on the instructions question, timed until the rules page shows.
void Run::NaarRegels(Paneel& p) {
  Latentie(p, "j", Toont("INSTRUKTIES LANDWIJZER:"), j_);
}

void Run::Spel() {
  gewoon_ = DoeStarts({});
  stil_ = DoeStarts({"--stil"});

  auto paneel = NieuwPaneel(binary_);
  Paneel& p = *paneel;
  spel_ = &p;
  p.Starten();
  Moet(p.WachtTot(IsTitel, 5s), "no title");
  Slaap(1);
  scherm_["titel"] = Meet(p, duur_);

  Moet(p.DrukTot("Space", "Wilt U instrukties? (J/N)"), "no instructions question");
  Slaap(1);
  scherm_["vraag_instructies"] = Meet(p, duur_);
  NaarRegels(p);
  Slaap(1);
  scherm_["regels"] = Meet(p, duur_);

  Moet(p.DrukTot("Space", "Kies het aantal spelers"), "no player count");
  Slaap(1);
  scherm_["aantal"] = Meet(p, duur_);

  Moet(p.DrukTot("1", IsAankondiging), "no announcement");
  Slaap(1);
  scherm_["aankondiging"] = Meet(p, duur_);

  // The question is measured while its clock runs, ending well before it runs out at 10.99 s.
  Speel(p, {"tijd", "goed", "fout", "fout"}, [&](Tijd gezien) {
    Slaap(Seconden(gezien - std::chrono::steady_clock::now()) + 0.3);
    scherm_["vraag"] = Meet(p, std::min(duur_, 10.3));
  });
  NaamEnSlot(p);
  Slaap(1);
  scherm_["hoogste"] = Meet(p, duur_);
  Moet(p.DrukTot("Space", IsTitel), "no title after the table");

  for (int i = 0; i < kExtraSpelen; ++i) {
    Moet(p.DrukTot("Space", "Wilt U instrukties? (J/N)"), "no instructions question");
    Moet(p.DrukTot("n", "Kies het aantal spelers"), "no player count");
    Moet(p.DrukTot("1", IsAankondiging), "no announcement");
    Speel(p, {"tijd", "fout", "fout"}, nullptr);
    NaamEnSlot(p);
    Moet(p.DrukTot("Space", IsTitel), "no title after the table");
  }

  for (int i = 0; i < kJRondes; ++i) {
    Moet(p.DrukTot("Space", "Wilt U instrukties? (J/N)"), "no instructions question");
    Slaap(Willekeurig(0.2, 0.06));  // a random point of the sparkle pass
    NaarRegels(p);
    p.Toetsen("Escape");
    Moet(p.WachtTot(IsTitel, 5s), "no title after Esc on the rules page");
  }
  Slaap(Willekeurig(0.3, 0.11));
  gewoon_.esc.push_back(EscTotEinde(p));
  spel_ = nullptr;
}

void Run::Peer(const std::string& naam, const std::string& waar) {
  auto p = NieuwPaneel("/usr/games/" + naam);
  p->Starten();
  Slaap(1.5);
  peers_.push_back({naam, waar, Meet(*p, duur_)});
}

// -- The tables -------------------------------------------------------------------------------

// The first line a shell command prints; "?" when none.
std::string EersteRegel(const std::string& opdracht) {
  std::unique_ptr<FILE, int (*)(FILE*)> uit(popen((opdracht + " 2>/dev/null").c_str(), "r"),
                                            pclose);
  if (!uit) return "?";
  char regel[512];
  if (std::fgets(regel, sizeof regel, uit.get()) == nullptr) return "?";
  std::string tekst = regel;
  if (!tekst.empty() && tekst.back() == '\n') tekst.pop_back();
  return tekst;
}

// A screen of the first table: its key, what it is, its CPU and bytes/s targets (below 0: none).
struct SchermDoel {
  const char* sleutel;
  const char* naam;
  double cpuDoel;
  double bytesDoel;
};
constexpr SchermDoel kSchermen[] = {
    {"titel", "title (scrolls, twinkles)", 1.0, 2048},
    {"vraag_instructies", "instructions question (sparkles)", 1.0, -1},
    {"regels", "rules page (waits)", 0.005, 0},
    {"aantal", "player count (sparkles)", 1.0, -1},
    {"aankondiging", "announcement (sparkles)", 1.0, -1},
    {"vraag", "question, clock running (waits)", 0.05, 0},
    {"hoogste", "high-score closing wait (sparkles)", 1.0, -1},
};

// A row of the first table; a peer has no target and no verdict.
void Rij(const std::string& naam, const Venster& m, const SchermDoel* doel) {
  std::string oordeel;
  if (doel != nullptr) {
    std::string mis;
    const auto noem = [&mis](const char* wat) {
      mis += (mis.empty() ? "" : ", ") + std::string(wat);
    };
    if (m.cpu > doel->cpuDoel) noem("CPU");
    if (doel->bytesDoel >= 0 && m.bps > doel->bytesDoel) noem("bytes");
    if (!m.loopt) noem("ended early");
    oordeel = mis.empty() ? "ok" : "MISS: " + mis;
  }
  std::printf("| %-40s | %6.2f | %6.2f | %8.0f | %9.1f | %8.0f | %8.2f | %-18s |\n", naam.c_str(),
              m.cpu, m.cpuStat, m.bps, m.beelden, m.schaduw, m.piekMib, oordeel.c_str());
}

// A row of the timing table; the verdict goes by the median, and a maximum past the target is
// named beside it. A row without a target (`teVeel` empty) has no verdict.
void TijdRij(const std::string& naam, int d, std::vector<double> w, const std::string& doel,
             const std::function<bool(double)>& teVeel) {
  std::sort(w.begin(), w.end());
  std::string oordeel;
  if (teVeel) {
    oordeel = w.empty()                       ? "MISS: no sample"
              : teVeel(w[(w.size() - 1) / 2]) ? "MISS"
              : teVeel(w.back())              ? "ok; max over"
                                              : "ok";
  }
  std::printf("| %-50s | %3zu | %-26s | %-17s | %-13s |\n", naam.c_str(), w.size(),
              Spreiding(d, w).c_str(), doel.c_str(), oordeel.c_str());
}

void Run::Tabellen() const {
  std::string cpu = EersteRegel("grep -m1 'model name' /proc/cpuinfo");
  if (const auto dubbele = cpu.find(':'); dubbele != std::string::npos) {
    cpu = cpu.substr(cpu.find_first_not_of(" \t", dubbele + 1));
  }
  std::string bron = EersteRegel("git -C '" LANDWIJZER_BRON "' rev-parse --short HEAD");
  if (EersteRegel("git -C '" LANDWIJZER_BRON "' status --porcelain -- console content game screen "
                  "highscore CMakeLists.txt") != "?") {
    bron += " with changes not committed";
  }
  std::string tmux = EersteRegel("tmux -V");
  tmux = tmux.substr(tmux.find(' ') + 1);
  std::printf(
      "%s (%s, commit %s) and peers in tmux %s, 80x25, TERM=tmux-256color, %.0f s per "
      "screen\n\n",
      EersteRegel(e2e::Aanhalen(binary_) + " --version").c_str(), binary_.c_str(), bron.c_str(),
      tmux.c_str(), duur_);
  char datum[32];
  const std::time_t nu = std::time(nullptr);
  std::strftime(datum, sizeof datum, "%Y-%m-%d %H:%M UTC", std::gmtime(&nu));
  std::printf("Machine: %s, %s cores, %s, Linux %s; %s\n\n", cpu.c_str(),
              EersteRegel("nproc").c_str(),
              EersteRegel("free -h | awk '/^Mem:/ { print $2 \" memory\" }'").c_str(),
              EersteRegel("uname -r").c_str(), datum);

  std::printf(
      "| screen                                   |  CPU %% | stat %% |  bytes/s | redraws/s | "
      "shades/s | peak MiB | against the target |\n"
      "|------------------------------------------|-------:|-------:|---------:|----------:|-----"
      "----:|---------:|--------------------|\n");
  for (const auto& s : kSchermen) Rij(s.naam, scherm_.at(s.sleutel), &s);
  for (const auto& p : peers_) Rij("peer: " + p.naam + " (" + p.waar + ")", p.v, nullptr);
  std::printf(
      "| target: a screen that waits              |   0.00 |        |        0 |           |    "
      "      |          |                    |\n"
      "| target: a question, its clock running    | <=0.05 |        |        0 |           |    "
      "      |          |                    |\n"
      "| target: a screen that animates           | <= 1.0 |        |  <= 2048 |           |    "
      "      |          | (bytes: the title) |\n");

  // The waiting screens and the peers: CPU and how often the process was woken.
  std::printf(
      "\n| waiting                                  |  CPU %% | wake-ups/s |\n"
      "|------------------------------------------|-------:|-----------:|\n");
  for (const char* sleutel : {"titel", "regels", "vraag"}) {
    const auto s =
        std::find_if(std::begin(kSchermen), std::end(kSchermen),
                     [sleutel](const SchermDoel& d) { return d.sleutel == std::string(sleutel); });
    const Venster& v = scherm_.at(sleutel);
    std::printf("| %-40s | %6.3f | %10.1f |\n", s->naam, v.cpu, v.wekken);
  }
  for (const auto& p : peers_) {
    std::printf("| %-40s | %6.3f | %10.1f |\n", ("peer: " + p.naam + " (" + p.waar + ")").c_str(),
                p.v.cpu, p.v.wekken);
  }

  std::printf(
      "\n| timing and start-up                                |   n | median (min-max)           "
      "| target            |               |\n"
      "|----------------------------------------------------|----:|----------------------------"
      "|-------------------|---------------|\n");
  const auto boven = [](double grens) { return [grens](double w) { return w >= grens; }; };
  const auto voorbij = [](double grens) { return [grens](double w) { return w > grens; }; };
  TijdRij("start to first screen (loading screen), ms", 1, gewoon_.eerst, "< 30", boven(30));
  TijdRij("start to title screen, ms", 1, gewoon_.titel, "< 30", boven(30));
  TijdRij("start to title screen with --stil, ms", 1, stil_.titel, "< 30", boven(30));
  TijdRij("Pss MiB on the title (the game's own memory)", 2, gewoon_.pss, "<= 3", voorbij(3));
  TijdRij("the same with --stil", 2, stil_.pss, "<= 3", voorbij(3));
  TijdRij("resident MiB on the title (Rss, beside it)", 2, gewoon_.rss, "", nullptr);
  TijdRij("the same with --stil", 2, stil_.rss, "", nullptr);
  TijdRij("lone Esc on the title to process end, ms", 1, gewoon_.esc, "<= 40", voorbij(40));
  TijdRij("the same with --stil, ms", 1, stil_.esc, "<= 40", voorbij(40));
  char frame[32];
  std::snprintf(frame, sizeof frame, "<= %.1f (a frame)", 1000 * kFrame);
  TijdRij("\"j\" on the instructions question to rules page, ms", 2, j_, frame,
          voorbij(1000 * kFrame));
  TijdRij("letter on a question to its echo, ms", 2, echo_, frame, voorbij(1000 * kFrame));
  // Every run-out counts here, not only the median: the clock is to be right each time.
  const auto buiten = std::count_if(klok_.begin(), klok_.end(),
                                    [](double s) { return std::abs(s - kKlokDoel) > kTick; });
  char doel[32];
  std::snprintf(doel, sizeof doel, "%.3f +- %.3f", kKlokDoel, kTick);
  const std::string oordeel = klok_.empty() ? "MISS: no sample"
                              : buiten > 0  ? "MISS: " + std::to_string(buiten) + " outside"
                                            : "ok";
  std::printf("| %-50s | %3zu | %-26s | %-17s | %-13s |\n", "answer clock run-out, s", klok_.size(),
              Spreiding(3, klok_).c_str(), doel, oordeel.c_str());
}

}  // namespace

int Meten(const std::string& binary, double seconden, const std::vector<std::string>& peers) {
  Run run(binary, seconden);
  run.Spel();
  for (const auto& peer : peers) {
    const auto streep = peer.find('|');
    run.Peer(peer.substr(0, streep), streep == std::string::npos ? "" : peer.substr(streep + 1));
  }
  run.Tabellen();
  return 0;
}

}  // namespace bench
