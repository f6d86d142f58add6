// The sound card on ALSA's default device (with PipeWire or PulseAudio through their ALSA
// plugins): the tones of the queue as square waves, the way the PC speaker plays them.
#pragma once

#include <memory>

#include "console/geluidskaart.h"

namespace console {

// ALSA's default playback device, opened without a word on the screen by a sound thread of its
// own, beside the game, however long the device takes: silent until it is open, and for the whole
// run when there is no device, it will not play 16-bit mono or it keeps failing while it plays.
// The game runs just the same. Where no thread can be started it gives nullptr: no sound.
// Destroying the card closes the device, or leaves the sound thread behind when the device does
// not answer in time.
std::unique_ptr<Geluidskaart> AlsaGeluidskaartOpenen();

// Whether a sound thread was left behind, maybe still inside ALSA: the process must then end
// with _exit, because exit() would run the destructors of static objects (the C++ runtime's,
// ALSA's and its plugins') under that thread.
bool GeluidsdraadAchtergelaten();

}  // namespace console
