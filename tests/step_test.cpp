// SPDX-License-Identifier: MIT
// The time gate, the order of the step, aiming, zoom and the spawn countdown.
#include <gtest/gtest.h>

#include <climits>

#include "controls.h"
#include "platform.h"
#include "recorder.h"
#include "sim.h"
#include "world.h"

class Step : public ::testing::Test {
protected:
    // Every test starts from a fresh game with the clock at 0.
    void SetUp() override { startTestGame(); }

    // Holds `bits` on the keyboard for `steps` steps of 10 ms.
    static void hold(ControlBits bits, int steps) {
        // keyBits is replaced rather than OR-ed. Each 10 ms step is due, so every call of hold
        // runs exactly `steps` steps.
        world.keyBits = bits;
        for (int i = 0; i < steps; i++) stepBy(10);
    }
};

TEST_F(Step, GateWaitsTenMilliseconds) {
    // 9 ms is short of the 10 ms gate, so nothing in the world moves. The call still waits once,
    // due at clock 10.
    stepBy(9);
    EXPECT_EQ(recorder.redisplays, 0);
    EXPECT_EQ(world.lastStepTime, 0);
    EXPECT_EQ(world.targets[0].state, TARGET_FREE);
    EXPECT_EQ(world.frameCount, 0);

    EXPECT_EQ(recorder.waits, 1) << "a call with nothing due gives the processor back";
    EXPECT_EQ(recorder.waitDue, 10) << "until the next step is due, not past it";

    stepBy(1);
    EXPECT_EQ(recorder.waits, 1) << "a step that runs does not wait";
    EXPECT_EQ(recorder.redisplays, 1);
    EXPECT_EQ(world.lastStepTime, 10);
    EXPECT_EQ(world.frameCount, 1);
    // With the clock unchanged, further idle calls find nothing due and do not redisplay.
    for (int i = 0; i < 50; i++) idleStep();  // the clock stands still
    EXPECT_EQ(recorder.redisplays, 1);
}

TEST_F(Step, TakesTheWholeElapsedTimeAsItsIncrement) {
    Shot& shot = world.shots[0];
    // Worked through 10 ms (0.01 s). The velocity updates before the position: vy = 0 - 10 × 0.01
    // = -0.1, then y = 1.2 - 0.1 × 0.01 = 1.199 and z = 1.2 + 120 × 0.01 = 2.4.
    shot = Shot{SHOT_FLYING, {0.0f, 1.2f, 1.2f}, {0.0f, 0.0f, 120.0f}};
    stepBy(10);
    EXPECT_FLOAT_EQ(shot.vel[1], -0.1f);
    EXPECT_FLOAT_EQ(shot.pos[1], 1.199f);
    EXPECT_FLOAT_EQ(shot.pos[2], 2.4f);

    shot = Shot{SHOT_FLYING, {0.0f, 500.0f, 0.0f}, {0.0f, 0.0f, 120.0f}};
    stepBy(500);  // a stall is neither capped nor split
    // z = 120 × 0.5 = 60, which shows the 500 ms stall is taken as one increment.
    EXPECT_FLOAT_EQ(shot.pos[2], 60.0f);
}

TEST_F(Step, KeepsSteppingAcrossTheClockWrap) {
    // From INT_MAX-5 it is 5 ms to INT_MAX, 1 ms to INT_MIN and 4 ms more to INT_MIN+4, a total of
    // 10.
    EXPECT_EQ(millisecondsBetween(INT_MAX - 5, INT_MIN + 4), 10);
    EXPECT_EQ(millisecondsBetween(INT_MIN + 4, INT_MAX - 5), -10);

    startTestGame(INT_MAX - 3000);
    world.lastStepTime = recorder.clock;  // as if it had been running for weeks
    world.fpsWindowStart = recorder.clock;
    world.keyBits = CONTROL_LEFT;
    // 600 steps of 10 ms cover 6000 ms and cross the wrap 3000 ms in. 600 frames over 6 s gives an
    // fpsValue of 100.
    for (int i = 0; i < 600; i++) stepBy(10);
    EXPECT_LT(recorder.clock, 0) << "the clock has wrapped";
    EXPECT_EQ(recorder.redisplays, 600);
    EXPECT_EQ(world.fpsValue, 100);
    for (int i = 0; i < 5; i++) idleStep();
    EXPECT_EQ(recorder.redisplays, 600) << "no extra steps after the wrap";
    // Only 2 ms have passed, so nothing is due. The wait falls 10 ms after INT_MAX-5, which is
    // INT_MIN+4.
    recorder.clock = INT_MAX - 3;
    world.lastStepTime = INT_MAX - 5;
    idleStep();
    EXPECT_EQ(recorder.waitDue, INT_MIN + 4) << "the wait, too, is due across the wrap";
}

TEST_F(Step, ElevationRampsAndClamps) {
    // The rate doubles from 1/32 each step and caps at 1.0.
    const float rates[] = {0.03125f, 0.0625f, 0.125f, 0.25f, 0.5f, 1.0f, 1.0f};
    world.keyBits = CONTROL_UP;
    for (float rate : rates) {
        stepBy(10);
        EXPECT_EQ(world.pitchRate, rate);
    }
    startTestGame();
    hold(CONTROL_UP, 6);
    // 0.03125 + 0.0625 + 0.125 + 0.25 + 0.5 + 1.0 = 1.96875. Eighteen more steps at 1.0 give
    // 19.96875, and the next step clamps at 20.
    EXPECT_EQ(world.pitchDeg, 1.96875f);
    hold(CONTROL_UP, 18);
    EXPECT_EQ(world.pitchDeg, 19.96875f);
    hold(CONTROL_UP, 1);
    EXPECT_EQ(world.pitchDeg, 20.0f);
    hold(0, 1);
    EXPECT_EQ(world.pitchRate, 0.0f);
    EXPECT_EQ(world.pitchDeg, 20.0f);

    // Pitch stays clamped at 20 while UP is held, and DOWN then ramps again from the smallest
    // step.
    hold(CONTROL_UP, 3);
    hold(CONTROL_DOWN, 1);  // reversing starts again from the smallest rate
    EXPECT_EQ(world.pitchRate, -0.03125f);
    hold(CONTROL_DOWN, 40);
    EXPECT_EQ(world.pitchDeg, 0.0f);
    EXPECT_EQ(world.pitchRate, -1.0f);
}

TEST_F(Step, OppositeControlsCancel) {
    hold(CONTROL_UP | CONTROL_LEFT, 8);
    const float pitch = world.pitchDeg;
    const float yaw = world.yawDeg;
    // With all four held, both rates drop to 0 and both angles stay unchanged.
    hold(CONTROL_UP | CONTROL_DOWN | CONTROL_LEFT | CONTROL_RIGHT, 3);
    EXPECT_EQ(world.pitchRate, 0.0f);
    EXPECT_EQ(world.yawRate, 0.0f);
    EXPECT_EQ(world.pitchDeg, pitch);
    EXPECT_EQ(world.yawDeg, yaw);
}

TEST_F(Step, HeadingWrapsStrictly) {
    // RIGHT lowers the heading: 0 - 0.03125 wraps to 359.96875.
    hold(CONTROL_RIGHT, 1);
    EXPECT_EQ(world.yawDeg, 359.96875f);

    world.yawDeg = 359.0f;
    world.yawRate = 1.0f;
    hold(CONTROL_LEFT, 1);
    // 359 + 1 = 360 is kept, because only values past 360 wrap. The next step gives 361, which
    // wraps to 1.
    EXPECT_EQ(world.yawDeg, 360.0f);
    hold(CONTROL_LEFT, 1);
    EXPECT_EQ(world.yawDeg, 1.0f);

    world.yawDeg = 1.0f;
    world.yawRate = -1.0f;
    hold(CONTROL_RIGHT, 1);
    // 1 - 1 = 0 is kept as it is, and the next step gives -1, which wraps to 359.
    EXPECT_EQ(world.yawDeg, 0.0f);
    hold(CONTROL_RIGHT, 1);
    EXPECT_EQ(world.yawDeg, 359.0f);
}

TEST_F(Step, ZoomHoldsOnlyWhileOneZoomControlIsHeld) {
    hold(CONTROL_ZOOM3, 1);
    EXPECT_EQ(world.zoomLevel, 3);
    hold(CONTROL_ZOOM1, 1);
    EXPECT_EQ(world.zoomLevel, 1);
    hold(CONTROL_ZOOM1 | CONTROL_ZOOM2, 1);
    EXPECT_EQ(world.zoomLevel, 1) << "two at once keep the level";
    hold(CONTROL_ZOOM2, 1);
    EXPECT_EQ(world.zoomLevel, 2);
    hold(CONTROL_ZOOM1 | CONTROL_ZOOM2 | CONTROL_ZOOM3, 1);
    EXPECT_EQ(world.zoomLevel, 2);
    hold(0, 1);
    EXPECT_EQ(world.zoomLevel, 0);
}

TEST_F(Step, JoystickIsPolledBeforeTheBitsAreRead) {
    stepBy(10);
    EXPECT_EQ(recorder.joystickPolls, 0) << "no joystick, no poll";

    // The stick's y = -1000 gives UP while the keyboard holds DOWN. Both bits reach pitchInput and
    // cancel, leaving the rate at 0.
    world.hasJoystick = 1;
    recorder.joystickAttached = true;
    recorder.joystickY = -1000;  // stick up
    world.keyBits = CONTROL_DOWN;
    stepBy(10);
    EXPECT_EQ(recorder.joystickPolls, 1);
    EXPECT_EQ(world.pitchInput, CONTROL_UP | CONTROL_DOWN);
    EXPECT_EQ(world.pitchRate, 0.0f);

    world.keyBits = 0;
    // Button value 8 is ZOOM3, and it takes effect in the same step whose poll delivered it.
    recorder.joystickButtons = 8;
    stepBy(10);
    EXPECT_EQ(world.zoomLevel, 3) << "the sample of this very step is used";
}

// A joystick that fails or is unplugged is never read again: the forced poll
// then calls nothing, and the stick must not go on holding its last sample.
TEST_F(Step, LostJoystickCountsAsReleasedAndLeavesTheKeysAlone) {
    world.hasJoystick = 1;
    recorder.joystickAttached = true;
    recorder.joystickButtons = 1;  // fire held
    recorder.joystickX = -1000;    // stick left
    world.keyBits = CONTROL_UP | CONTROL_ZOOM2;
    for (int i = 0; i < 10; i++) stepBy(10);
    ASSERT_EQ(world.joystickBits, CONTROL_FIRE | CONTROL_LEFT);
    ASSERT_LT(world.shotsLeft, 10000);

    recorder.joystickAttached = false;  // unplugged
    // The step clears joystickBits before each poll, so an absent sample leaves no bits behind
    // while the keyboard's bits stay.
    stepBy(10);
    EXPECT_EQ(recorder.joystickPolls, 11) << "still polled every step";
    EXPECT_EQ(world.joystickBits, 0);
    EXPECT_EQ(world.keyBits, CONTROL_UP | CONTROL_ZOOM2);
    EXPECT_EQ(world.fireInput, 0);
    EXPECT_EQ(world.yawInput, 0);
    EXPECT_EQ(world.pitchInput, CONTROL_UP);
    EXPECT_EQ(world.zoomLevel, 2);
    const int shotsLeft = world.shotsLeft;
    const float yaw = world.yawDeg;
    for (int i = 0; i < 10; i++) stepBy(10);
    EXPECT_EQ(world.shotsLeft, shotsLeft) << "the lost fire button kept firing";
    EXPECT_EQ(world.yawDeg, yaw) << "the lost stick kept turning the gun";
}

// Keys whose release the window never heard (the keyboard went to another
// window, or a modifier changed the released character) let go of their
// controls in the very step that finds them up; the joystick holds on, and
// keys pressed afterwards work as before. With no key held nothing is asked.
TEST_F(Step, KeysTheWindowNoLongerHoldsLetGoAndTheJoystickHoldsOn) {
    world.hasJoystick = 1;
    recorder.joystickAttached = true;
    recorder.joystickY = -1000;  // stick up
    world.keyBits = CONTROL_FIRE | CONTROL_LEFT | CONTROL_ZOOM2;
    for (int i = 0; i < 10; i++) stepBy(10);
    ASSERT_EQ(recorder.keyChecks, 10);
    ASSERT_EQ(world.zoomLevel, 2);
    // With the cooldown at 0, the absence of a shot in the next step can come only from the
    // release.
    ASSERT_EQ(world.fireCooldown, 0) << "the next step could fire";

    // The step asks platformKeysStillDown and drops FIRE from keyBits within the same step.
    recorder.keysUp = CONTROL_FIRE;  // space let go with Ctrl held
    const int shotsLeft = world.shotsLeft;
    stepBy(10);
    EXPECT_EQ(world.keyBits, CONTROL_LEFT | CONTROL_ZOOM2);
    EXPECT_EQ(world.fireInput, 0);
    EXPECT_EQ(world.shotsLeft, shotsLeft) << "fired in the step that found space up";

    recorder.keysUp = CONTROL_ALL;  // another window took the keyboard
    const float yaw = world.yawDeg;
    stepBy(10);
    EXPECT_EQ(world.keyBits, 0);
    EXPECT_EQ(world.yawInput, 0);
    EXPECT_EQ(world.yawDeg, yaw);
    EXPECT_EQ(world.zoomLevel, 0);
    // The stick's UP survives the keys being dropped.
    EXPECT_EQ(world.pitchInput, CONTROL_UP) << "the joystick let go too";
    for (int i = 0; i < 5; i++) stepBy(10);
    // Ten checks come from the first loop, then one each from the two later steps. Once keyBits is
    // 0 the step asks no more.
    EXPECT_EQ(recorder.keyChecks, 12) << "asked while no key was held";

    recorder.keysUp = 0;  // the keyboard is back
    // A fresh press after the keys come back fires exactly one shot.
    keyboard(' ', 0, 0);
    stepBy(10);
    EXPECT_EQ(world.shotsLeft, shotsLeft - 1) << "space did not fire once the keyboard was back";
}

TEST_F(Step, SpawnCountdownReloadsAndNeverOverflows) {
    // The first step spawns into slot 0 and reloads the countdown.
    stepBy(10);
    EXPECT_EQ(world.targets[0].state, TARGET_ALIVE);
    const int reload = world.spawnCountdown;
    for (int i = 0; i < reload; i++) stepBy(10);
    EXPECT_EQ(world.targets[1].state, TARGET_FREE);
    stepBy(10);
    EXPECT_EQ(world.targets[1].state, TARGET_ALIVE) << "a reload to N spawns N + 1 steps later";

    // With every slot busy the countdown keeps falling by one per step, and at INT_MIN+1 it stops
    // at INT_MIN rather than wrapping. Freeing slot 7 lets the next step spawn there and reload to
    // at least 80.
    for (Target& target : world.targets) target.state = TARGET_ALIVE;
    world.spawnCountdown = 0;
    hold(0, 3);
    EXPECT_EQ(world.spawnCountdown, -3) << "falls while every slot is busy";
    world.spawnCountdown = INT_MIN + 1;
    hold(0, 3);
    EXPECT_EQ(world.spawnCountdown, INT_MIN);
    world.targets[7].state = TARGET_FREE;
    hold(0, 1);
    EXPECT_EQ(world.targets[7].state, TARGET_ALIVE);
    EXPECT_GE(world.spawnCountdown, 80);
}
