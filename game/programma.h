#pragma once

#include <functional>

// What the page of a class does around each game: a new recording of the game's input when it
// begins, and its sending when it has ended (Esc included). Empty for the terminal.
struct SpelMomenten {
  std::function<void()> begint;
  std::function<void()> eindigt;
};

// The whole run on the attached machine: start-up, the title loop with its games, and the end
// with the screen cleared in light grey on black.
void Programma(const SpelMomenten& momenten = {});

// One game after the title screen: the instructions, the player count, the turns and, unless Esc
// ended it, the table with the names; what a class's server plays again of a pupil's game.
void EenSpel();
