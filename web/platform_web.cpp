// SPDX-License-Identifier: MIT
// The browser's side of the platform seam: the page's clock, which stands
// still while the page is hidden, the loop's timer (glut.js), and the keys,
// swaps and heap as the page has them. The joystick poll and the redisplay
// are freeglut's, as on every platform (platform/freeglut.cpp).
#include "platform.h"

extern "C" {
// Milliseconds the page has been shown since glutInit, as an int (glut.js).
int zarvelGameClock(void);
// Has the loop's timer call the idle callback again when the clock reads dueMs (glut.js).
void zarvelWakeAt(int dueMs);
}

int platformClock() { return zarvelGameClock(); }

// The page cannot sleep: the loop returns to the browser, and its timer
// calls the step again when it is due.
void platformWaitForClock(int dueMs) { zarvelWakeAt(dueMs); }

// The page lets go of every key it holds when the canvas loses the keyboard,
// and hands the game every key-up of a key it holds, whatever the modifiers
// (glut.js): what the game holds is still down.
int platformKeysStillDown(int held) { return held; }

// The browser shows a frame when it composites the page, never waiting in
// the swap: there is no swap interval to ask for.
void platformUnsyncSwaps() {}

// The setting is made for Mesa's renderer, which mallocs and frees large
// blocks for every ball (platform/linux/heap.cpp). The browser's OpenGL
// (gl.js) keeps its memory in JavaScript and the game allocates nothing
// while it runs: the module's heap has nothing to keep.
void platformKeepFreedMemory() {}
