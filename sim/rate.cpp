// SPDX-License-Identifier: MIT
// The step-rate counter that the overlay shows on request.
#include "platform.h"
#include "sim.h"
#include "world.h"

namespace {
constexpr int RATE_WINDOW_MS = 1000;  // the rate is recomputed after this
}  // namespace

void updateFrameRate(int stepNow) {
    world.frameCount += 1;
    const int e = millisecondsBetween(world.fpsWindowStart, stepNow);
    if (e > RATE_WINDOW_MS) {
        world.fpsValue = static_cast<int>(world.frameCount * 1000.0 / e);
        world.frameCount = 0;
        world.fpsWindowStart = stepNow;
    }
}
