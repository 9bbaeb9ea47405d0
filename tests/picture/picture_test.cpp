// SPDX-License-Identifier: MIT
// The picture of a frame, read back from a real window: sky, floor, barrel,
// targets, shots, impact marks and the overlay, each where the camera and
// the projection put it and in the colour the light and its material give.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

#include "window.h"
#include "world.h"

namespace {

const float FLOOR_COLOUR[4] = {0.85f, 0.75f, 0.6f, 1.0f};
const float MARK_COLOUR[4] = {0.6f, 0.5f, 0.3f, 1.0f};
const Rgb SKY = {0, 0, 255};
const Rgb BLACK = {0, 0, 0};
constexpr int FLAT = 3;                  // tolerance of evenly lit flat surfaces, per channel
constexpr int CURVED = 16;               // tolerance on a faceted ball, shaded vertex by vertex
constexpr int SCENE_TOLERANCE = CURVED;  // of the whole fixed scene against Linux x86-64

class Picture : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openGameWindow(); }
    void SetUp() override { resetWorld(); }

    // Puts a target of `colour` in slot `slot` at (x, y, z) in `state`.
    static void placeTarget(int slot, int state, double x, double y, double z,
                            const float* colour) {
        Target& target = world.targets[slot];
        target.state = state;
        target.radius = 2.0f;
        target.pos[0] = static_cast<float>(x);
        target.pos[1] = static_cast<float>(y);
        target.pos[2] = static_cast<float>(z);
        for (int c = 0; c < 4; c++) target.color[c] = colour[c];
    }

    // The lit colour of the point of a ball at `centre` nearest the eye,
    // for a mesh whose normals have length `normalLength`.
    static Rgb ballFacingEye(const float* colour, const double* centre, double normalLength) {
        const double d[3] = {0.0 - centre[0], 1.5 - centre[1], 0.0 - centre[2]};
        const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        const double scale = normalLength / length;
        return litColour(colour, d[0] * scale, d[1] * scale, d[2] * scale);
    }

    // Number of yellow overlay pixels in the top band, and its rightmost column.
    static void yellowText(int& count, int& rightmost) {
        count = 0;
        rightmost = -1;
        for (int y = 0; y < 60; y++) {
            for (int x = 0; x < PICTURE_SIZE; x++) {
                const Rgb c = colourAt({x, y});
                if (c.r > 200 && c.g > 200 && c.b < 80) {
                    count++;
                    rightmost = std::max(rightmost, x);
                }
            }
        }
    }
};

}  // namespace

TEST_F(Picture, SkyAboveTheHorizonAndLitSandBelow) {
    drawAndRead();
    EXPECT_TRUE(probe("sky", {300, 100}, SKY, FLAT));
    EXPECT_TRUE(probe("sky, top right", {580, 20}, SKY, FLAT));
    // Sand straight from the light and the floor's material: about 213, 173, 102.
    const Rgb sand = litColour(FLOOR_COLOUR, 0.0, 1.0, 0.0);
    EXPECT_TRUE(probe("sand lit by light 0", {100, 500}, {213, 173, 102}, FLAT));
    EXPECT_TRUE(probe("lit sand, left", {100, 500}, sand, FLAT));
    EXPECT_TRUE(probe("lit sand, right", {520, 450}, sand, FLAT));
    EXPECT_TRUE(probe("far sand near the horizon", {50, 305}, sand, FLAT));
}

TEST_F(Picture, FarFloorIsCutOffByTheFarPlane) {
    // At zoom 3 the rows just under the horizon see the floor beyond 1000 units.
    world.zoomLevel = 3;
    drawAndRead();
    const Pixel near = project(0.0, 3, 0.0, 0.0, 600.0);
    const Pixel far = project(0.0, 3, 0.0, 0.0, 2000.0);
    ASSERT_GT(near.y, far.y + 2) << "the two probes need rows of their own";
    EXPECT_TRUE(probe("floor at 600 units", {100, near.y}, litColour(FLOOR_COLOUR, 0, 1, 0), FLAT));
    EXPECT_TRUE(probe("floor at 2000 units is past the far plane", {100, far.y}, SKY, FLAT));
}

TEST_F(Picture, BarrelAtTheBottomCentreUnlessZoomedFar) {
    const Pixel barrel = project(0.0, 0, 0.0, 1.2, 0.7);
    drawAndRead();
    EXPECT_TRUE(probe("barrel at zoom 0", barrel, BLACK, 8));
    EXPECT_TRUE(probe("sand beside the barrel", {barrel.x - 120, barrel.y},
                      litColour(FLOOR_COLOUR, 0, 1, 0), FLAT));

    world.zoomLevel = 3;
    drawAndRead();
    EXPECT_TRUE(probe("no barrel at zoom 3", barrel, litColour(FLOOR_COLOUR, 0, 1, 0), FLAT));
}

TEST_F(Picture, BarrelTurnsWithTheViewAndRisesWithThePitch) {
    const Pixel barrel = project(0.0, 0, 0.0, 1.2, 0.7);
    world.yawDeg = 123.0f;
    drawAndRead();
    EXPECT_TRUE(probe("barrel at heading 123", barrel, BLACK, 8));

    // The muzzle at 20 degrees stands above the line of sight.
    const double pitch = 20.0 / 180.0 * 3.141592653589793;
    const double yaw = 123.0 / 180.0 * 3.141592653589793;
    const double reach = 0.97;
    const Pixel muzzle =
        project(123.0, 0, reach * std::sin(yaw) * std::cos(pitch), 1.2 + reach * std::sin(pitch),
                reach * std::cos(yaw) * std::cos(pitch));
    ASSERT_LT(muzzle.y, PICTURE_SIZE / 2) << "the probe must lie in the sky";
    EXPECT_TRUE(probe("sky where the raised muzzle will be", muzzle, SKY, FLAT));
    world.pitchDeg = 20.0f;
    drawAndRead();
    EXPECT_TRUE(probe("raised muzzle", muzzle, BLACK, 8));
}

TEST_F(Picture, TargetWhereTheCameraPutsIt) {
    // Looking along -z the light comes over the shoulder; -x is on the left.
    world.yawDeg = 180.0f;
    const float blue[4] = {0.2f, 0.3f, 0.8f, 1.0f};
    const double centre[3] = {-12.0, 2.0, -40.0};
    placeTarget(7, TARGET_ALIVE, centre[0], centre[1], centre[2], blue);
    const Pixel at = project(180.0, 0, centre[0], centre[1], centre[2]);
    const Pixel mirror = {PICTURE_SIZE - 1 - at.x, at.y};
    ASSERT_LT(at.x, PICTURE_SIZE / 2 - 40) << "a target at -x lies left when looking along -z";
    drawAndRead();
    EXPECT_TRUE(probe("target", at, ballFacingEye(blue, centre, 2.0), CURVED));
    EXPECT_TRUE(probe("no target on the mirrored side", mirror, SKY, FLAT));

    // Zoom 2 magnifies four times: a target near the line of sight moves out.
    world.zoomLevel = 2;
    const double near[3] = {-1.5, 2.0, -40.0};
    placeTarget(7, TARGET_ALIVE, near[0], near[1], near[2], blue);
    const Pixel unzoomed = project(180.0, 0, near[0], near[1], near[2]);
    const Pixel zoomed = project(180.0, 2, near[0], near[1], near[2]);
    ASSERT_LT(zoomed.x, unzoomed.x - 60);
    drawAndRead();
    EXPECT_TRUE(probe("target at zoom 2", zoomed, ballFacingEye(blue, near, 2.0), CURVED));
}

TEST_F(Picture, TargetSizeAndPlaceFollowTheFieldOfView) {
    const double fovy[4] = {64.0, 32.0, 16.0, 8.0};
    const float green[4] = {0.1f, 0.7f, 0.2f, 1.0f};
    for (int zoom = 0; zoom < 4; zoom++) {
        // Half way to the left edge, 100 units ahead, just above the horizon.
        const double focal = 1.0 / std::tan(fovy[zoom] / 2.0 / 180.0 * 3.141592653589793);
        const double x = 0.5 * 100.0 / focal;
        resetWorld();
        world.zoomLevel = zoom;
        placeTarget(0, TARGET_ALIVE, x, 2.0, 100.0, green);
        drawAndRead();
        const Pixel centre = project(0.0, zoom, x, 2.0, 100.0);
        const double halfWidth = focal * 2.0 / 100.0 * PICTURE_SIZE / 2.0;
        // The run of non-sky pixels through the centre row is the ball's width.
        int left = centre.x, right = centre.x;
        while (left > 0 && !probe("", {left - 1, centre.y}, SKY, FLAT)) left--;
        while (right < PICTURE_SIZE - 1 && !probe("", {right + 1, centre.y}, SKY, FLAT)) right++;
        EXPECT_NEAR((left + right) / 2.0, centre.x, 2.0) << "zoom " << zoom;
        EXPECT_NEAR((right - left + 1) / 2.0, halfWidth, 2.0) << "zoom " << zoom;
    }
}

TEST_F(Picture, StruckAndDyingTargetsAreDrawnFreeOnesAreNot) {
    world.yawDeg = 180.0f;
    const float red[4] = {0.95f, 0.1f, 0.1f, 1.0f};
    const float faded[4] = {1.0f, 0.05f, 0.05f, 0.3f};
    const double struck[3] = {10.0, 2.0, -30.0};
    const double dying[3] = {-10.0, 2.0, -30.0};
    const double freed[3] = {0.0, 2.0, -25.0};
    placeTarget(0, TARGET_HIT, struck[0], struck[1], struck[2], red);
    placeTarget(1, TARGET_DYING, dying[0], dying[1], dying[2], faded);
    placeTarget(299, TARGET_FREE, freed[0], freed[1], freed[2], red);
    drawAndRead();
    EXPECT_TRUE(probe("struck target", project(180.0, 0, struck[0], struck[1], struck[2]),
                      ballFacingEye(red, struck, 2.0), CURVED));
    EXPECT_TRUE(probe("dying target", project(180.0, 0, dying[0], dying[1], dying[2]),
                      ballFacingEye(faded, dying, 2.0), CURVED));
    EXPECT_TRUE(
        probe("free slot", project(180.0, 0, freed[0], freed[1] + 1.0, freed[2]), SKY, FLAT));
}

TEST_F(Picture, FlyingShotNearTheEye) {
    world.shots[3].state = SHOT_FLYING;
    world.shots[3].pos[0] = -0.1f;
    world.shots[3].pos[1] = 1.62f;
    world.shots[3].pos[2] = 0.6f;
    world.shots[4].state = SHOT_FREE;
    world.shots[4].pos[0] = 0.1f;
    world.shots[4].pos[1] = 1.62f;
    world.shots[4].pos[2] = 0.6f;
    drawAndRead();
    EXPECT_TRUE(probe("flying shot", project(0.0, 0, -0.1, 1.62, 0.6), BLACK, 4));
    EXPECT_TRUE(probe("free shot", project(0.0, 0, 0.1, 1.62, 0.6), SKY, FLAT));
}

TEST_F(Picture, LiveImpactMarkIsAnEvenlyLitTube) {
    world.impactMarks[10].ttl = 1;
    world.impactMarks[10].x = 3.0f;
    world.impactMarks[10].z = 10.0f;
    world.impactMarks[11].ttl = 0;
    world.impactMarks[11].x = -3.0f;
    world.impactMarks[11].z = 10.0f;
    drawAndRead();
    // The tube's front at mid height; lit like the floor, by the floor's normal.
    EXPECT_TRUE(
        probe("live mark", project(0.0, 0, 3.0, 0.6, 9.2), litColour(MARK_COLOUR, 0, 1, 0), FLAT));
    EXPECT_TRUE(probe("mark's side", project(0.0, 0, 3.6, 1.0, 9.6),
                      litColour(MARK_COLOUR, 0, 1, 0), FLAT));
    EXPECT_TRUE(probe("spent mark", project(0.0, 0, -3.0, 0.6, 9.2),
                      litColour(FLOOR_COLOUR, 0, 1, 0), FLAT));
}

TEST_F(Picture, YellowOverlayTopLeftGrowsWithTheRate) {
    drawAndRead();
    int plainCount = 0, plainRight = 0;
    yellowText(plainCount, plainRight);
    EXPECT_GT(plainCount, 100) << "000/10000 in yellow at the top left";
    EXPECT_GT(plainRight, 60);
    EXPECT_LT(plainRight, 150);
    bool startsAtRaster = false;
    for (int y = 15; y <= 30; y++) startsAtRaster = startsAtRaster || colourAt({16, y}).r > 200;
    EXPECT_TRUE(startsAtRaster) << "the first glyph starts at 15 pixels from the left";
    EXPECT_TRUE(probe("no text under the baseline", {40, 45}, SKY, FLAT));
    EXPECT_TRUE(probe("no text on the right", {300, 22}, SKY, FLAT));

    world.showFps = 1;
    world.fpsValue = 100;
    drawAndRead();
    int rateCount = 0, rateRight = 0;
    yellowText(rateCount, rateRight);
    EXPECT_GT(rateCount, plainCount + 80) << "FPS:100 adds yellow pixels";
    EXPECT_GT(rateRight, plainRight + 50) << "and widens the line";
}

// The frame of one fixed scene, drawn by this build's OpenGL, against the
// frame the Linux x86-64 build drew (fixed-scene.png; made again, should the
// picture change on purpose, from this test's fixed-scene-observed.ppm with
// ImageMagick's convert -strip). The game hands OpenGL the same matrices
// and meshes, bit for bit, on every platform, but the renderer may round
// otherwise: Mesa's llvmpipe on armhf lights the raised barrel's narrow
// highlight (shininess 92) up to 14 levels off, so each channel of each
// pixel may differ by SCENE_TOLERANCE, as much as a curved surface's probe.
TEST_F(Picture, FixedSceneAsTheLinuxX86_64BuildDrawsIt) {
    world.yawDeg = 16.875f;
    world.pitchDeg = 20.0f;
    const double toBall = (16.875 + 12.0) / 180.0 * PI;
    const float blue[4] = {0.2f, 0.3f, 0.8f, 1.0f};
    placeTarget(4, TARGET_ALIVE, 30.0 * std::sin(toBall), 2.0, 30.0 * std::cos(toBall), blue);
    drawAndRead();
    savePicture(ZARVEL_PICTURE_OBSERVED);
    int largest = 0;
    int differing = 0;
    ASSERT_TRUE(compareWithPicture(ZARVEL_PICTURE_REFERENCE, largest, differing))
        << "no 600 x 600 picture in " << ZARVEL_PICTURE_REFERENCE;
    std::cout << differing << " pixels differ from the Linux x86-64 frame, by at most " << largest
              << " in a channel\n";
    EXPECT_LE(largest, SCENE_TOLERANCE) << "this frame: " << ZARVEL_PICTURE_OBSERVED;
}
