#pragma once

// Asks whether the rules are wanted; J shows the rules page until the space bar, N goes on,
// Esc (at the question or on the page) sets `Afgebroken` to 1.
void Instructies();
