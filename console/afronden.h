// Nearest whole number, halves to the even neighbour: the PC's rule for storing a fraction in an
// integer, and so the rule of every random draw of a row, a column or a colour.
#pragma once

#include <cmath>

namespace console {

inline long Afronden(double waarde) {
  return static_cast<long>(std::nearbyint(waarde));
}

}  // namespace console
