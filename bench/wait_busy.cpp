// SPDX-License-Identifier: MIT
// The clock and wait for the busy-loop build: like the desktop's, except
// that the wait is no wait at all, so the idle callback spins while nothing
// is due, as a plain tight loop does. For the benchmarks only.
#include "platform.h"
#include "steady_clock.h"

int platformClock() { return processMilliseconds(); }

void platformWaitForClock(int) {}
