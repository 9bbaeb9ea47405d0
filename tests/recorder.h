// SPDX-License-Identifier: MIT
// The tests' binding of the step's services of the platform seam: a clock
// set by hand, a count of every call, and a joystick sample delivered on
// each forced poll (and an idle second stick's, when one is attached).
#pragma once

#include <functional>

struct PlatformRecorder {
    int clock = 0;                  // ms, what platformClock() answers
    int joystickPolls = 0;          // calls of platformPollJoystick
    int redisplays = 0;             // calls of platformPostRedisplay
    int waits = 0;                  // calls of platformWaitForClock
    int waitDue = 0;                // ms, the clock reading the last wait was for
    bool joystickAttached = false;  // a poll delivers the sample below
    unsigned int joystickButtons = 0;
    int joystickX = 0;            // -1000..1000
    int joystickY = 0;            // -1000..1000
    bool secondJoystick = false;  // a second stick, idle, is polled after the first
    int keyChecks = 0;            // calls of platformKeysStillDown
    int keysUp = 0;               // control bits whose keys the window system says are up
};

extern PlatformRecorder recorder;

// A clean world at the start of a game, with the clock at `clock` ms.
void startTestGame(int clock = 0);

// Moves the clock on by elapsedMs and calls the idle callback once.
void stepBy(int elapsedMs);

// Moves the random generator on, one draw at a time, to the first state
// from which the draws that drawsMatch makes satisfy it. Returns false when
// none is found within `limit` draws.
bool seekDraws(const std::function<bool()>& drawsMatch, int limit = 50000000);
