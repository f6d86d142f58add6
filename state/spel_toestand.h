// The shared game state: every variable the game's procedures share, with the names and widths
// the DOS game gave them. Arrays count from 1 as the DOS game's did; index 0 is never used. Data
// only: every folder of the game reads it, so it includes nothing of ours but the console's text
// memory.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/tekstgeheugen.h"

inline constexpr int kAantalPlaatsen = 785;
inline constexpr int kAantalProvincies = 12;
inline constexpr int kAantalNiveauBlokken = 10;
inline constexpr int kGeheugen = 20;  // places remembered so that none is asked again soon
inline constexpr int kHoogsteScoreRijen = 10;
inline constexpr std::int16_t kKansenPerSpel = 3;  // the wrong answers that end a player's game

inline constexpr std::uint16_t kMonochroom = console::kMonochroomSegment;
inline constexpr std::uint16_t kKleur = console::kKleurSegment;

struct SpelToestand {
  std::int16_t Einde = 0;                // 1: Esc on the title screen asked to leave the program
  std::int16_t Afgebroken = 0;           // 1: Esc ended the current game (or the screens before it)
  std::int16_t AantalSpelers = 1;        // players of the current game, 1 or 2
  std::int16_t Speler = 1;               // the player whose turn it is, 1 or 2
  float Tijd = 0;                        // seconds left for the answer; below 0 the time is out
  std::int16_t TijdMaal = 1;             // the answer time times this (1 to 3): more time
  std::int16_t MinderBeweging = 0;       // 1: the title holds still (the reader asked so)
  std::int16_t AntwoordGoed = 0;         // 1 right, 0 wrong: the last answer letter judged
  std::string JuisteLetter;              // "A" to "L": the right answer of the current question
  std::int16_t BeurtVoorbij = 0;         // 1 once a wrong answer or a time-out ended the turn
  std::int16_t HighScoreFout = 0;        // 1 once a disk error made the high-score file unusable
  std::uint16_t SchermSegment = kKleur;  // kMonochroom or kKleur: the display found at start-up

  std::array<std::string, kAantalPlaatsen + 1> PlaatsNaam{};          // 1 largest .. 785 smallest
  std::array<std::int16_t, kAantalPlaatsen + 1> PlaatsProvincie{};    // province 1..12 of each
  std::array<std::int16_t, kAantalNiveauBlokken + 1> NiveauAantal{};  // places in each level block
  std::array<std::string, kAantalProvincies + 1> ProvincieNaam{};     // by province number

  std::array<std::int16_t, kGeheugen + 1> LaatstGevraagd{};  // last places asked, oldest first
  std::array<std::int32_t, 3> Score{};                       // each player's points
  std::array<std::int16_t, 3> Niveau{};                      // each player's level, from 1
  std::array<std::int16_t, 3> GoedOpNiveau{};                // right answers on that level
  std::array<std::int16_t, 3> Kansen{};                      // wrong answers still allowed

  std::array<std::int32_t, kHoogsteScoreRijen + 1> HoogsteScore{};  // the ten best, best first
  std::array<std::string, kHoogsteScoreRijen + 1> HoogsteNaam{};    // their names
};

// The one instance that every procedure uses; tests give it a fresh value.
extern SpelToestand Spel;
