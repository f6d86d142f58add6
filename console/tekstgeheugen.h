// Where the PC kept its text memory: the segment of each display kind. The game tells the two
// displays apart by these, and the console answers a read of the memory at them.
#pragma once

#include <cstdint>

namespace console {

inline constexpr std::uint16_t kMonochroomSegment = 0xB000;  // monochrome text memory
inline constexpr std::uint16_t kKleurSegment = 0xB800;       // colour text memory

}  // namespace console
