// The lock of a device over the other programs of its machine that share the table but not its
// file's own lock: the windows and tabs of one browser, each with the file in memory of its own.
// The table code takes it beside the file's lock and lets go of it after the file's last bytes.
#pragma once

namespace console {

// What a device gives: `nemen` tries once without waiting and is true when the lock is now this
// program's (the device then has the file hold the table as the others left it); `loslaten` lets
// go once the device has kept what was written under the lock.
struct GedeeldSlot {
  bool (*nemen)() = nullptr;
  void (*loslaten)() = nullptr;
};

// The device's lock from now on; a GedeeldSlot{} puts back "none" (the terminal's case).
void GedeeldSlotMet(GedeeldSlot slot);

// One try at the lock: true when it is this program's now, or when the device has none.
bool GedeeldSlotNemen();

// Lets go of the lock that GedeeldSlotNemen took; nothing when none is held.
void GedeeldSlotLoslaten();

}  // namespace console
