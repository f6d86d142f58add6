/*
 * Defines `Spel`, the one global state object the game code shares.
 */
#include "game/spel_toestand.h"

SpelToestand Spel;
