#pragma once

// The answer clock: arms the 0.1 s timer event with `KlokTik`, switches it on and gives the
// question its 10 seconds, or `TijdMaal` times as many.
void KlokStarten();

// The timer event's handler: 0.1 s less in `Tijd`, in single precision, so that the 100th event
// is the first to take it below 0.
void KlokTik();
