// SPDX-License-Identifier: MIT
// The desktop platforms' clock and wait (Linux and Windows): the process's
// steady clock, and a sleep until the step is due.
#include "platform.h"
#include "steady_clock.h"

int platformClock() { return processMilliseconds(); }

// Wakes when the step is due, not before: the step gate counts whole
// milliseconds, so a sleep that runs over by a fraction of one still starts
// the step in its due millisecond, and waking early would only spin. On
// Windows a sleep lasts whole scheduler ticks, 15.6 ms unless the timer
// resolution is raised: the 10 ms step would take 15.6 ms and aiming and
// firing, which count steps, would be a third slower. freeglut raises it to
// 1 ms in glutInit (timeBeginPeriod(1), undone at exit), and the game relies
// on that rather than raising it again itself.
void platformWaitForClock(int dueMs) { sleepUntilMilliseconds(dueMs, 0); }
