// SPDX-License-Identifier: MIT
// The platform seam: every service the game asks of the platform it runs on
// beyond freeglut's window and OpenGL. Each platform supplies all of them in
// files of its own, chosen by the build: native Linux in linux/, Windows in
// windows/ (both with desktop/ and freeglut.cpp), the browser in web/. The
// unit tests bind the step's five to a recorder with a clock set by hand.
#pragma once

#include <cstdint>

// The step's five -------------------------------------------------------------

// Elapsed real time since the process started, in whole milliseconds; the
// reading wraps from INT_MAX to INT_MIN.
int platformClock();

// Gives the processor back until about when the clock reads dueMs. The wait
// may end a little early or late (a sleep can run over); the caller checks
// the clock again either way.
void platformWaitForClock(int dueMs);

// Polls the joystick now: before this returns, the joystick callback runs
// once for every joystick the toolkit could read, and not at all when it
// could read none (a joystick that failed or was unplugged).
void platformPollJoystick();

// Asks for the window to be redrawn.
void platformPostRedisplay();

// Of the controls `held` on the keyboard (control bits), those whose keys are
// still down for the game's window: none once another window has the
// keyboard, and none whose key went up without the game hearing it (let go
// while another window had the keyboard, or with a modifier that turned its
// release into another character). Asks the window system at most once.
int platformKeysStillDown(int held);

// Start-up's two --------------------------------------------------------------

// Asks the driver not to hold buffer swaps for the display's refresh (swap
// interval 0), where it offers a way; otherwise does nothing. Needs the
// window's OpenGL context to be current.
void platformUnsyncSwaps();

// Keeps memory that is freed in the heap for reuse instead of handing it
// back to the system at once. Called first thing, before the toolkit starts.
void platformKeepFreedMemory();

// Readings of the clock -------------------------------------------------------

// later - earlier in ms for two readings of the int millisecond clock,
// correct across the clock's wrap from INT_MAX to INT_MIN.
inline int millisecondsBetween(int earlier, int later) {
    return static_cast<int>(static_cast<uint32_t>(later) - static_cast<uint32_t>(earlier));
}

// The clock reading `milliseconds` after `reading`, wrapping as the clock does.
inline int millisecondsAfter(int reading, int milliseconds) {
    return static_cast<int>(static_cast<uint32_t>(reading) + static_cast<uint32_t>(milliseconds));
}
