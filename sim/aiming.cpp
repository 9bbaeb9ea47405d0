// SPDX-License-Identifier: MIT
// The step's controls and aiming: the held controls decoded, then the
// barrel's elevation, the heading and the zoom level.
#include "sim.h"
#include "world.h"

void decodeControls() {
    const ControlBits bits = world.keyBits | world.joystickBits;
    world.pitchInput = bits & (CONTROL_UP | CONTROL_DOWN);
    world.yawInput = bits & (CONTROL_LEFT | CONTROL_RIGHT);
    world.fireInput = bits & CONTROL_FIRE;
    world.zoomInput = bits & (CONTROL_ZOOM1 | CONTROL_ZOOM2 | CONTROL_ZOOM3);
}

// Aiming rates in degrees per step: a held control starts at 1/32 and
// doubles each step up to 1; reversing starts again from 1/32.
static float rampPositive(float rate) {
    if (rate <= 0.0f) return 0.03125f;
    if (rate < 1.0f) return rate * 2.0f;
    return rate;
}

static float rampNegative(float rate) {
    if (rate >= 0.0f) return -0.03125f;
    if (rate > -1.0f) return rate * 2.0f;
    return rate;
}

void updateElevation() {
    if (world.pitchInput == CONTROL_UP) {
        world.pitchRate = rampPositive(world.pitchRate);
        world.pitchDeg += world.pitchRate;
        if (world.pitchDeg > 20.0f) world.pitchDeg = 20.0f;
    } else if (world.pitchInput == CONTROL_DOWN) {
        world.pitchRate = rampNegative(world.pitchRate);
        world.pitchDeg += world.pitchRate;
        if (world.pitchDeg < 0.0f) world.pitchDeg = 0.0f;
    } else {
        world.pitchRate = 0.0f;  // neither, or both at once
    }
}

void updateHeading() {
    // The heading wraps; the strict tests let exactly 0 and 360 stand.
    if (world.yawInput == CONTROL_LEFT) {
        world.yawRate = rampPositive(world.yawRate);
        world.yawDeg += world.yawRate;
        if (world.yawDeg > 360.0f) world.yawDeg -= 360.0f;
    } else if (world.yawInput == CONTROL_RIGHT) {
        world.yawRate = rampNegative(world.yawRate);
        world.yawDeg += world.yawRate;
        if (world.yawDeg < 0.0f) world.yawDeg += 360.0f;
    } else {
        world.yawRate = 0.0f;
    }
}

void updateZoom() {
    // A zoom holds only while its control is held alone; two or three at
    // once keep the level as it was.
    switch (world.zoomInput) {
        case 0: world.zoomLevel = 0; break;
        case CONTROL_ZOOM1: world.zoomLevel = 1; break;
        case CONTROL_ZOOM2: world.zoomLevel = 2; break;
        case CONTROL_ZOOM3: world.zoomLevel = 3; break;
        default: break;
    }
}
