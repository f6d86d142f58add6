/*
 * Defines the global console, which has no device until Koppel attaches one.
 */
#include "console/pc.h"

console::Console Pc;
