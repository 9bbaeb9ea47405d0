// SPDX-License-Identifier: MIT
#include "recorder.h"

#include <cstdint>

#include "controls.h"
#include "platform.h"
#include "sim.h"
#include "world.h"

// The single recorder that the platform functions below read and write. startTestGame overwrites
// it with a fresh one, so counts never carry over from one game to the next.
PlatformRecorder recorder;

int platformClock() { return recorder.clock; }

// The poll is counted even when no stick is attached, so tests can see the step still polls after
// an unplug. An attached stick hands its stored sample to joystickInput, and a second stick then
// adds an all-zero sample after it.
void platformPollJoystick() {
    recorder.joystickPolls += 1;
    if (recorder.joystickAttached) {
        joystickInput(recorder.joystickButtons, recorder.joystickX, recorder.joystickY, 0);
    }
    if (recorder.secondJoystick) joystickInput(0, 0, 0, 0);
}

void platformPostRedisplay() { recorder.redisplays += 1; }

// Clears from `held` the bits the test marked as up. For example, held = FIRE|LEFT with keysUp =
// FIRE answers LEFT.
int platformKeysStillDown(int held) {
    recorder.keyChecks += 1;
    return held & ~recorder.keysUp;
}

// Only records the wait and never moves the clock, so time advances only through stepBy or a
// direct write to recorder.clock.
void platformWaitForClock(int dueMs) {
    recorder.waits += 1;
    recorder.waitDue = dueMs;
}

// The world and the recorder are both cleared first, then recorder.clock is set, and only then
// does setStartingValues fill in the game from that same reading.
void startTestGame(int clock) {
    world = WorldState{};
    recorder = PlatformRecorder{};
    recorder.clock = clock;
    setStartingValues(clock);
}

// The clock advances through millisecondsAfter, which the step tests drive across the int wrap.
// Exactly one idle call follows, and the time gate decides whether it steps.
void stepBy(int elapsedMs) {
    recorder.clock = millisecondsAfter(recorder.clock, elapsedMs);
    idleStep();
}

// Each trial saves randomNext, lets drawsMatch draw freely, then restores the state, so a match
// leaves the generator exactly where the matching draws begin. A miss advances it by one
// gameRandom draw. A limit of 0 returns false without calling drawsMatch.
bool seekDraws(const std::function<bool()>& drawsMatch, int limit) {
    for (int i = 0; i < limit; i++) {
        const uint32_t state = world.randomNext;
        const bool match = drawsMatch();
        world.randomNext = state;
        if (match) return true;
        gameRandom();
    }
    return false;
}
