// The sound card on ALSA's default device (with PipeWire or PulseAudio through their ALSA
// plugins): the tones of the queue as square waves, the way the PC speaker plays them.
#pragma once

#include <memory>

#include "console/geluidskaart.h"

namespace console {

// Opens ALSA's default playback device without a word on the screen. Gives nullptr when there is
// no device or it will not play 16-bit mono; the game is then silent and runs just the same.
// A device that keeps failing while it plays leaves the rest of the run silent.
std::unique_ptr<Geluidskaart> AlsaGeluidskaartOpenen();

}  // namespace console
