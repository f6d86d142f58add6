/*
 * Queues the short tone with which the key-waiting loops reject a key.
 */
#include "screen/fout_piep.h"

#include "console/pc.h"

void FoutPiep() {
  Pc.Geluid(200, 2);
}
