// The real game in a real terminal, for end-to-end tests. Each `Tmux` starts a tmux server of
// its own (a private socket) with one pane of the chosen size that runs the game binary in a
// fresh temporary directory, so LANDWIJ.HS lands there. When the game ends the pane stays: the
// shell around it prints the exit status on it and keeps `stty -a` of the terminal it left.
//
//   e2e::Tmux tmux;                                    // 80x25, TERM=tmux-256color
//   ASSERT_TRUE(tmux.WachtOp("Druk op de spatiebalk")) << tmux.Tekst();
//   tmux.Toetsen({"Escape"});
//   EXPECT_EQ(tmux.Afsluitstatus(), 0);
//
// Keys go in as tmux sends them to a real terminal; a screen that first empties the keyboard
// buffer throws away what was typed before it, so wait for a sign that its key loop runs.
// Without tmux every test that uses it fails (the constructor throws), it never passes quietly.
// The bench drives the game with it too: through a control client (`Besturing`), with the start
// held back until `Start` (`Uitgesteld`), and the game's output handed on (`Opnemen`).
#pragma once

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

// `tekst` as one word for /bin/sh, in single quotes.
std::string Aanhalen(const std::string& tekst);

// How the pane is set up; chain the setters: Opties().Grootte(100, 30).Term("screen").
struct Opties {
  std::string programma = LANDWIJZER_BINARY;
  // The game's arguments, each one word.
  std::vector<std::string> argumenten;
  int breedte = 80;
  int hoogte = 25;
  // TERM inside the pane; nullopt runs the game with TERM unset.
  std::optional<std::string> term = "tmux-256color";
  // LC_ALL inside the pane: the character set the game takes the terminal to have.
  std::string tekenset = "C.UTF-8";
  // More environment for the game, "NAME=value" each.
  std::vector<std::string> omgeving;
  // Shell redirections for the game, e.g. "</dev/null".
  std::string omleidingen;
  // Keys and looks go through one control-mode client (tmux -C) instead of a tmux process each:
  // a look at the pane then takes a tenth of a millisecond instead of a few, for timing keys.
  bool besturing = false;
  // The game waits in the pane until `Start`, so that its start can be timed.
  bool uitgesteld = false;

  Opties& Argument(std::string argument) {
    argumenten.push_back(std::move(argument));
    return *this;
  }
  Opties& Grootte(int b, int h) {
    breedte = b;
    hoogte = h;
    return *this;
  }
  Opties& Term(std::optional<std::string> t) {
    term = std::move(t);
    return *this;
  }
  Opties& Tekenset(std::string locale) {
    tekenset = std::move(locale);
    return *this;
  }
  Opties& Omgeving(std::string regel) {
    omgeving.push_back(std::move(regel));
    return *this;
  }
  Opties& Omleiding(std::string tekst) {
    omleidingen += " " + tekst;
    return *this;
  }
  Opties& Besturing() {
    besturing = true;
    return *this;
  }
  Opties& Uitgesteld() {
    uitgesteld = true;
    return *this;
  }
};

class Tmux {
 public:
  // Starts the server and the game. Throws std::runtime_error when tmux is missing or fails.
  explicit Tmux(Opties opties = {});
  // Stops the server and removes the temporary directory.
  ~Tmux();
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  // Presses keys by their tmux names: "Escape", "Space", "Up", "F1", "Enter", "BSpace", "a".
  void Toetsen(std::initializer_list<std::string_view> namen);
  // Types a text literally, character by character.
  void Typ(std::string_view tekst);
  // Sends exactly these bytes, as a terminal sends a key ("\x1bOM": keypad Enter).
  void Bytes(std::string_view bytes);
  // Resizes the pane as a user resizing the terminal window would.
  void Grootte(int breedte, int hoogte);
  // With `Uitgesteld`: lets the game start, and gives the moment just before it was let go.
  std::chrono::steady_clock::time_point Start();
  // Hands everything the game writes to the terminal from now on to the stdin of a shell
  // command (tmux pipe-pane -o), as tmux reads it.
  void Opnemen(const std::string& commando);

  // The pane's rows as UTF-8, each exactly `breedte` characters (blanks added at the end).
  std::vector<std::string> Scherm();
  // `lengte` cells of row `rij` from column `kolom` (both from 1) as UTF-8.
  std::string Cellen(int rij, int kolom, int lengte);
  // The whole pane as text, rows separated by newlines: for failure messages.
  std::string Tekst();
  // The pane with its attributes as escape sequences (capture-pane -e), rows by newlines.
  std::string TekstMetAttributen();

  // Waits until `tekst` appears anywhere on the pane; false when it did not within `maximaal`.
  bool WachtOp(std::string_view tekst, std::chrono::milliseconds maximaal = 5s);
  // The game's exit status once it ended and tmux took in all it wrote, or nullopt when it is
  // still running after `maximaal`.
  std::optional<int> Afsluitstatus(std::chrono::milliseconds maximaal = 5s);
  // `stty -a` as run in the pane after the game ended (call after Afsluitstatus).
  std::string Stty();
  // Everything the game wrote to stderr so far.
  std::string Foutuitvoer();

  // A tmux format of the pane, e.g. "#{cursor_flag}".
  std::string Formaat(std::string_view formaat);
  bool CursorZichtbaar() { return Formaat("#{cursor_flag}") == "1"; }
  bool AlternatiefScherm() { return Formaat("#{alternate_on}") == "1"; }

  // The game's working directory.
  const std::filesystem::path& Map() const { return spelMap_; }

 private:
  // Runs one tmux command against this server and gives its output; throws when it fails.
  std::string Opdracht(std::vector<std::string> argumenten);

  struct Client;

  Opties opties_;
  std::filesystem::path map_;       // server socket, config, status files
  std::filesystem::path spelMap_;   // the game's working directory
  std::unique_ptr<Client> client_;  // the control client, with `Besturing`
};

}  // namespace e2e
