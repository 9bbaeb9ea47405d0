// SPDX-License-Identifier: MIT
// The clock and wait for the early-waking build: like the desktop's, except
// that the wait wakes 0.3 ms before the step is due and the idle callback
// spins the rest of the way, as the game once did. For the benchmarks only,
// to compare with the game's wait in the same run.
#include "platform.h"
#include "steady_clock.h"

int platformClock() { return processMilliseconds(); }

void platformWaitForClock(int dueMs) { sleepUntilMilliseconds(dueMs, 300); }
