// SPDX-License-Identifier: MIT
// The process's own steady clock in whole milliseconds, and a sleep until one
// of its readings: the time base of the desktop platforms (desktop/clock.cpp),
// of the benchmarks' variants of the wait, and of the clock's tests.
#pragma once

// Real time since the process started, in whole ms, wrapping past INT_MAX.
int processMilliseconds();

// Sleeps until wakeEarlyUs microseconds before processMilliseconds() reads
// dueMs; returns at once when that time has come already. The sleep itself
// may run over, by 0.1-0.2 ms on an idle machine and more on a busy one.
void sleepUntilMilliseconds(int dueMs, int wakeEarlyUs);
