#pragma once

// The wrong-key tone: 200 Hz for 2 clock ticks, queued. Touches neither screen nor colours.
void FoutPiep();
