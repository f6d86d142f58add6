/*
 * Defines the one shared game state, starting from its member defaults.
 */
#include "state/spel_toestand.h"

SpelToestand Spel;
