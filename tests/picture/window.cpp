// SPDX-License-Identifier: MIT
// The picture tests' window, frame read-back, probes and view arithmetic.
#include "window.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "render.h"
#include "shell.h"
#include "world.h"

namespace {

// Filled by drawAndRead: PICTURE_SIZE rows of 3 bytes per pixel with no row padding, because the
// pack alignment is set to 1.
unsigned char frame[PICTURE_SIZE * PICTURE_SIZE * 3] = {};  // RGB rows, bottom row first
bool windowOpen = false;                                    // openGameWindow ran

// Channel value 0..1 as 0..255, the way an 8-bit frame buffer stores it.
int toByte(double value) {
    // Out-of-range values are clamped first, so 1.3 gives 255, and lround rounds halves away from
    // zero, so 0.5 becomes 127.5 and then 128.
    return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

}  // namespace

// Later calls return at once. The first call starts the game with a one-entry argv, then pumps up
// to 200 toolkit events until the first reshape has stored a nonzero window height.
void openGameWindow() {
    if (windowOpen) return;
    int argc = 1;
    // A writable array, because the argv entries have type char*.
    char name[] = "zarvel_picture_tests";
    char* argv[] = {name, nullptr};
    startUp(&argc, argv);
    for (int i = 0; i < 200 && world.windowHeight == 0; i++) glutMainLoopEvent();
    windowOpen = true;
}

void resetWorld() {
    world = WorldState{};
    setStartingValues(0);
    // OpenGL as a frame leaves it, then the reshape the toolkit delivers.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    reshape(PICTURE_SIZE, PICTURE_SIZE);
}

// glFinish makes the frame complete before the back buffer is read, and a pack alignment of 1
// keeps rows of 3*PICTURE_SIZE bytes tightly packed so that they fit the frame array exactly.
void drawAndRead() {
    display();
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, PICTURE_SIZE, PICTURE_SIZE, GL_RGB, GL_UNSIGNED_BYTE, frame);
}

Rgb colourAt(Pixel pixel) {
    // Pixels are counted from the top, but the frame stores its rows bottom first: y = 0 reads row
    // PICTURE_SIZE - 1.
    const int row = PICTURE_SIZE - 1 - pixel.y;
    const unsigned char* p = frame + 3 * (row * PICTURE_SIZE + pixel.x);
    return {p[0], p[1], p[2]};
}

::testing::AssertionResult probe(const char* what, Pixel pixel, Rgb expected, int tolerance) {
    // A pixel outside the picture fails the probe instead of reading outside the frame array.
    if (pixel.x < 0 || pixel.x >= PICTURE_SIZE || pixel.y < 0 || pixel.y >= PICTURE_SIZE) {
        return ::testing::AssertionFailure()
               << what << ": pixel (" << pixel.x << ", " << pixel.y << ") is off the picture";
    }
    const Rgb seen = colourAt(pixel);
    // The tolerance applies to each channel separately and includes its limit: with a tolerance of
    // 2, a difference of 2 still passes.
    const bool close = std::abs(seen.r - expected.r) <= tolerance &&
                       std::abs(seen.g - expected.g) <= tolerance &&
                       std::abs(seen.b - expected.b) <= tolerance;
    if (close) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << what << " at (" << pixel.x << ", " << pixel.y << "): expected RGB " << expected.r
           << ", " << expected.g << ", " << expected.b << " (+-" << tolerance << "), observed "
           << seen.r << ", " << seen.g << ", " << seen.b;
}

// Projects a world point the way a frame does for a square window. Pixel y is counted from the
// top, so a point straight ahead maps to (PICTURE_SIZE/2, PICTURE_SIZE/2).
Pixel project(double yawDeg, int zoomLevel, double x, double y, double z) {
    // The eye at (0, 1.5, 0) looks at (1000 sin yaw, 1, 1000 cos yaw), y up.
    const double yaw = yawDeg / 180.0 * PI;
    // The look-at point sits only 0.5 below eye height at a distance of 1000, so forward tilts
    // down very slightly: at yaw 0 it is about (0, -0.0005, 1).
    double forward[3] = {1000.0 * std::sin(yaw), 1.0 - 1.5, 1000.0 * std::cos(yaw)};
    const double forwardLength =
        std::sqrt(forward[0] * forward[0] + forward[1] * forward[1] + forward[2] * forward[2]);
    for (double& c : forward) c /= forwardLength;
    // side = forward x up, up = (0, 1, 0); then the true up = side x forward.
    double side[3] = {-forward[2], 0.0, forward[0]};
    const double sideLength = std::hypot(side[0], side[2]);
    side[0] /= sideLength;
    side[2] /= sideLength;
    const double up[3] = {side[1] * forward[2] - side[2] * forward[1],
                          side[2] * forward[0] - side[0] * forward[2],
                          side[0] * forward[1] - side[1] * forward[0]};
    const double d[3] = {x, y - 1.5, z};
    const double eyeX = side[0] * d[0] + side[1] * d[1] + side[2] * d[2];
    const double eyeY = up[0] * d[0] + up[1] * d[1] + up[2] * d[2];
    const double depth = forward[0] * d[0] + forward[1] * d[1] + forward[2] * d[2];
    // Each zoom level halves fovy; focal is the cotangent of half of it, for example 1/tan(32
    // degrees), about 1.6003, at level 0.
    const double fovy[4] = {64.0, 32.0, 16.0, 8.0};
    const double focal = 1.0 / std::tan(fovy[zoomLevel] / 2.0 / 180.0 * PI);
    const double ndcX = focal * eyeX / depth;  // aspect 1
    const double ndcY = focal * eyeY / depth;
    return {static_cast<int>(std::floor((ndcX + 1.0) / 2.0 * PICTURE_SIZE)),
            static_cast<int>(std::floor((1.0 - ndcY) / 2.0 * PICTURE_SIZE))};
}

// The result is a 0.2 share of the colour plus the diffuse term along a unit normal. For white and
// the normal (0, 1, 0), facing is 1/sqrt(1.64), about 0.781, which gives RGB 250, 230 and 170.
Rgb litColour(const float* colour, double nx, double ny, double nz) {
    // Light 0 shines from the world direction (0, 1, 0.8), diffuse (1, 0.9, 0.6).
    const double light[3] = {0.0, 1.0, 0.8};
    // The x component of the light is 0, so it is left out of the length.
    const double lightLength = std::sqrt(light[1] * light[1] + light[2] * light[2]);
    const double facing =
        std::max(0.0, (nx * light[0] + ny * light[1] + nz * light[2]) / lightLength);
    const double diffuse[3] = {1.0, 0.9, 0.6};
    double channel[3] = {};
    for (int c = 0; c < 3; c++) channel[c] = 0.2 * colour[c] + facing * colour[c] * diffuse[c];
    return {toByte(channel[0]), toByte(channel[1]), toByte(channel[2])};
}

// Writes a binary P6 image, which stores its top row first, so the frame's rows are written from
// the last one down.
void savePicture(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << PICTURE_SIZE << " " << PICTURE_SIZE << "\n255\n";
    for (int row = PICTURE_SIZE - 1; row >= 0; row--) {
        out.write(reinterpret_cast<const char*>(frame + 3 * row * PICTURE_SIZE), 3 * PICTURE_SIZE);
    }
}

bool compareWithPicture(const std::string& path, int& largest, int& differing) {
    // Both counts are zeroed first, so they are defined even when the file is rejected. largest is
    // the biggest single channel difference, and differing counts the pixels with any difference
    // at all.
    largest = 0;
    differing = 0;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, depth = 0;
    in >> magic >> width >> height >> depth;
    // Only the single separator after the 255 is consumed. Skipping more white space would swallow
    // pixel bytes that happen to hold white space values.
    in.get();  // the one white space before the pixels
    if (!in || magic != "P6" || width != PICTURE_SIZE || height != PICTURE_SIZE || depth != 255) {
        return false;
    }
    std::vector<char> pixels(3 * PICTURE_SIZE * PICTURE_SIZE, 0);
    if (!in.read(pixels.data(), static_cast<std::streamsize>(pixels.size()))) return false;
    // The file's rows are top first, like colourAt's y, so the same (x, y) indexes both.
    for (int y = 0; y < PICTURE_SIZE; y++) {
        for (int x = 0; x < PICTURE_SIZE; x++) {
            const Rgb seen = colourAt({x, y});
            const unsigned char* wanted =
                reinterpret_cast<const unsigned char*>(pixels.data()) + 3 * (y * PICTURE_SIZE + x);
            const int most = std::max({std::abs(seen.r - wanted[0]), std::abs(seen.g - wanted[1]),
                                       std::abs(seen.b - wanted[2])});
            largest = std::max(largest, most);
            if (most > 0) differing++;
        }
    }
    return true;
}
