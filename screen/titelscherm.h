#pragma once

// The title screen: province frame, block-letter title, the scrolling maker's line and the
// twinkling banner. Returns on the space bar, or with `Einde` = 1 on Esc.
void TitelScherm();
