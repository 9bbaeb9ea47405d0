// SPDX-License-Identifier: MIT
// The game step: the time gate, the input poll and the order of all
// thirteen sections.
#include "platform.h"
#include "sim.h"
#include "world.h"

void idleStep() {
    // 1. Time gate: the step runs at most once every 10 ms and takes the
    //    whole elapsed time, uncapped, as its time increment.
    const int clockReading = platformClock();
    const int stepNow = clockReading / world.clockDivisor;
    const int stepElapsed = millisecondsBetween(world.lastStepTime, stepNow);
    if (stepElapsed < STEP_INTERVAL_MS) {
        // Nothing is due: give the processor back until the next step is.
        // Events that arrive meanwhile are handled before the next call.
        const int remaining = (STEP_INTERVAL_MS - stepElapsed) * world.clockDivisor;
        platformWaitForClock(millisecondsAfter(clockReading, remaining));
        return;
    }
    world.lastStepTime = stepNow;
    const double stepSeconds = stepElapsed / 1000.0;

    // 2. Input poll. A key the game holds but the window system no longer
    //    holds down for the game's window lets go of its control: the toolkit
    //    reports no loss of the keyboard, and a release it turned into
    //    another character (Ctrl with space is NUL) would leave the control
    //    held for ever. Nothing is asked while no key is held.
    if (world.keyBits != 0) {
        world.keyBits &= platformKeysStillDown(world.keyBits);
    }
    //    Then joystickBits is made current before the bits are read. Every
    //    joystick that delivers a sample adds its held controls to
    //    joystickBits, cleared just before; when none does (the stick failed
    //    or was unplugged, and the toolkit gave up on it), the joystick
    //    counts as released rather than holding its last sample for the rest
    //    of the game.
    if (world.hasJoystick != 0) {
        world.joystickBits = 0;
        platformPollJoystick();
    }
    decodeControls();            //  3. control decoding
    countDownSpawn();            //  4. spawn countdown and spawn
    updateElevation();           //  5. elevation
    updateHeading();             //  6. heading
    updateZoom();                //  7. zoom level
    updateTargets(stepSeconds);  //  8. targets
    updateImpactMarks();         //  9. impact-mark countdown
    updateShots(stepSeconds);    // 10. shot flight and hit test
    updateFiring();              // 11. firing and fire cooldown
    platformPostRedisplay();     // 12. redisplay request
    updateFrameRate(stepNow);    // 13. rate counter
}
