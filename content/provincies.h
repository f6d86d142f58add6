#pragma once

#include <array>
#include <string>

#include "state/spel_toestand.h"

// The twelve province names by number (1 Groningen .. 12 Flevoland); index 0 is unused.
extern const std::array<std::string, kAantalProvincies + 1> kProvincieNamen;
