#include "console/gedeeld_slot.h"

namespace console {
namespace {

GedeeldSlot slot;
bool genomen = false;  // whether this program holds the device's lock now

}  // namespace

void GedeeldSlotMet(GedeeldSlot nieuw) {
  slot = nieuw;
  genomen = false;
}

bool GedeeldSlotNemen() {
  if (slot.nemen == nullptr || genomen) return true;
  genomen = slot.nemen();
  return genomen;
}

void GedeeldSlotLoslaten() {
  if (!genomen) return;
  genomen = false;
  slot.loslaten();
}

}  // namespace console
