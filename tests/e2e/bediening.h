// Working the real game from outside its terminal: finding its process to signal it, running a
// command to its end, reading `stty -a`, and the way from the title screen to a question.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "tmux.h"

namespace e2e {

// The process of the game binary running in the pane (a child or grandchild of the pane's
// shell), or 0 when none runs.
pid_t SpelProces(Tmux& tmux);

// A command run by /bin/sh to its end, with what it wrote to stdout and to stderr apart.
struct Uitvoer {
  int status;  // the exit status, or 128 + the signal that ended it
  std::string uit;
  std::string fout;
};
Uitvoer Draai(const std::string& opdracht);

// A path in single quotes for /bin/sh.
std::string Aangehaald(const std::filesystem::path& pad);

// Whether `stty -a` lists `vlag` switched on (as "echo", not "-echo").
bool SttyAan(const std::string& stty, const std::string& vlag);

// From the title screen through the instructions question and a one-player game to the first
// question, once the answer letter is awaited (cursor shown). False when a screen did not come.
bool NaarEenVraag(Tmux& tmux);

}  // namespace e2e
