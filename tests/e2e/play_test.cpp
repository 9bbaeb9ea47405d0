// SPDX-License-Identifier: MIT
// The real game, played through the X server as a person would: real key
// presses and releases, and what the window shows read back from the server.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <linux/joystick.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <iostream>

#include "checks.h"
#include "scene.h"
#include "session.h"

namespace {
constexpr double FIRST_TARGET_HEADING = 358.0;   // degrees, from the fixed random sequence
constexpr double FIRST_TARGET_DISTANCE = 138.0;  // units from the gun
constexpr double MAX_DRIFT_SPEED = 5.0;          // units per second per axis, at most

std::string currentTestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::string(info->test_suite_name()) + "." + info->name();
}

// A fresh game per test, ready when its window shows a readable text line;
// every test ends it with the close request and expects exit status 0.
class Play : public ::testing::Test {
protected:
    GameRun game;
    Frame frame;
    OverlayText line;
    ChildEnvironment environment;  // the game's changes to the driver's environment
    bool managed = false;          // a window manager places the window and gives it the keyboard

    void SetUp() override {
        ASSERT_TRUE(session().error.empty()) << session().error;
        launchGame(game, currentTestName(), {}, environment);
        ASSERT_TRUE(waitForGameWindow(game, 30.0)) << "no window titled Zarvel; the game wrote:\n"
                                                   << readFile(game.outputPath);
        if (!managed) focusWindow(session().display, game.window);
        ASSERT_TRUE(waitForOverlay(game, 30.0, frame, line))
            << "no readable text line at the top left; the game wrote:\n"
            << readFile(game.outputPath);
    }

    void TearDown() override {
        finishGame(game);
        const int status = game.process.status;
        EXPECT_TRUE(game.process.finished && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the game did not end with status 0 on the close request (wait status " << status
            << ")";
        const std::string findings = findingsIn(readFile(game.outputPath));
        EXPECT_TRUE(findings.empty()) << findings;
        waitUntil(5.0, 0.02, [] { return findWindowByTitle(session().display, "Zarvel") == 0; });
    }

    // Keeps grabbing until a ball is seen; false after `seconds`.
    bool waitForBall(Blob& ball, double seconds) {
        return waitForFrame(game, seconds, frame,
                            [&](const Frame& f) { return findBall(f, ball); });
    }

    // Grabs frames until one `shows` what is wanted, left in `frame`; false
    // after `seconds`. `pause` seconds between grabs: none where a held key
    // must be let go the moment the picture shows its effect.
    bool waitForPicture(const std::function<bool(const Frame&)>& shows, double seconds,
                        double pause = 0.005) {
        return waitForFrame(game, seconds, frame, shows, pause);
    }

    // With `frame` zoomed, expects the view of 8 degrees: the ball seen
    // unzoomed as `normal` grown by tan 32 / tan 4 about the centre. Where
    // the ball has drifted too far from the centre for the zoomed view to
    // hold it whole (the first step moves it by all of the start-up time,
    // long under load), there is nothing to measure and it says so.
    void expectEightDegreeZoom(const Blob& normal) {
        const double growth = std::tan(radians(32.0)) / std::tan(radians(4.0));
        const double normalHeight = normal.maxY - normal.minY + 1.0;
        const double reach =
            std::max(std::abs(normal.centreX - 300.0), std::abs(normal.centreY - 300.0));
        if ((reach + normalHeight / 2.0) * growth > 240.0) {
            std::cout << "ball at " << normal.centreX << "," << normal.centreY
                      << ", too far out for the zoomed view; its size is not compared\n";
            return;
        }
        Blob close;
        ASSERT_TRUE(findBall(frame, close)) << "no ball in the zoomed view";
        const double closeHeight = close.maxY - close.minY + 1.0;
        std::cout << "ball " << normalHeight << " px high, zoomed " << closeHeight << " px\n";
        EXPECT_NEAR(closeHeight / normalHeight, growth, 2.0);
    }

    // Reads the line until it shows a rate above 0, leaving the last line
    // read in `line`; false after 30 s.
    bool waitForRate() {
        return waitForFrame(game, 30.0, frame, [&](const Frame& f) {
            const OverlayText now = readOverlay(f);
            if (now.read) line = now;
            return line.fpsShown && line.fps > 0;
        });
    }

    // Presses F and releases it, then waits for a non-zero rate; the rate.
    int switchRateOnAndRead() {
        sendKey(session().display, XK_f, true);
        sendKey(session().display, XK_f, false);
        return waitForRate() ? line.fps : 0;
    }

    // Polls the line until the rate shown differs from `shown`; the new
    // rate, or -1 when it has not changed within `seconds`.
    int waitForNewRate(int shown, double seconds) {
        OverlayText now;
        const bool changed = waitUntil(seconds, 0.01, [&] {
            now = readLineNow(game);
            return now.read && now.fpsShown && now.fps != shown;
        });
        return changed ? now.fps : -1;
    }

    // Reads the line until its shot count has kept still over 10 new frames.
    OverlayText settledLine() {
        OverlayText settled;
        for (int tries = 0; tries < 50; ++tries) {
            waitForOverlay(game, 30.0, frame, settled);
            OverlayText later;
            waitForNewFrames(game, 10, 30.0, frame);
            later = readOverlay(frame);
            if (settled.read && later.read && later.shotsLeft == settled.shotsLeft) return later;
        }
        return OverlayText{};
    }
};

TEST_F(Play, OpensTheWindowWithSkySandBarrelAndFullAmmunition) {
    expectDrawingArea(game);
    EXPECT_EQ(windowTitle(session().display, game.window), "Zarvel");
    expectStartScene(frame, line);
}

TEST_F(Play, FirstTargetAppearsWhereTheFixedSequencePutsIt) {
    Blob ball;
    ASSERT_TRUE(waitForBall(ball, 30.0)) << "no ball appeared";
    const double seconds = nowSeconds() - game.startedAt;  // at least the game's own time
    const double heading = radians(FIRST_TARGET_HEADING);
    const double x0 = std::sin(heading) * FIRST_TARGET_DISTANCE;
    const double z0 = std::cos(heading) * FIRST_TARGET_DISTANCE;
    const double drift = MAX_DRIFT_SPEED * seconds;
    double left = 600.0;
    double right = 0.0;
    double top = 600.0;
    double bottom = 0.0;
    for (const double dx : {-drift, drift}) {
        for (const double dz : {-drift, drift}) {
            const ScreenPoint p = projectPoint(0.0, 64.0, x0 + dx, 2.0, z0 + dz);
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    }
    const ScreenPoint start = projectPoint(0.0, 64.0, x0, 2.0, z0);
    const double radius = 2.0 / (FIRST_TARGET_DISTANCE - drift) / std::tan(radians(32.0)) * 300.0;
    std::cout << "first ball seen at " << ball.centreX << "," << ball.centreY << " after "
              << seconds << " s; spawned at " << start.x << "," << start.y << "; allowed x "
              << left - radius << ".." << right + radius << ", y " << top - radius << ".."
              << bottom + radius << "\n";
    EXPECT_GT(start.x, 300.0) << "heading 358 must be right of the centre";
    EXPECT_GE(ball.centreX, left - radius);
    EXPECT_LE(ball.centreX, right + radius);
    EXPECT_GE(ball.centreY, top - radius);
    EXPECT_LE(ball.centreY, bottom + radius);
    EXPECT_NEAR(ball.centreY, 300.0, 6.0) << "the ball rests on the floor at the horizon";
    EXPECT_NEAR(ball.maxY - ball.minY + 1, 2.0 * radius, 4.0) << "a ball of radius 2 at about 138";
}

TEST_F(Play, FKeyTogglesTheRateReadoutOnRelease) {
    sendKey(session().display, XK_f, true);
    ASSERT_TRUE(waitForNewFrames(game, 3, 30.0, frame));
    EXPECT_TRUE(overlayShows(frame, "000/10000")) << "pressing F changed the line";

    sendKey(session().display, XK_f, false);
    waitForRate();
    EXPECT_TRUE(line.fpsShown) << "releasing F did not show the rate: " << line.text;
    EXPECT_EQ(line.text.substr(0, 14), "000/10000 FPS:");
    EXPECT_GE(line.fps, 1) << "the rate stayed 0 long after the first second";
    EXPECT_LE(line.fps, 100) << "more than 100 steps per second";

    sendKey(session().display, XK_f, true);
    ASSERT_TRUE(waitForNewFrames(game, 3, 30.0, frame));
    EXPECT_TRUE(readOverlay(frame).fpsShown) << "pressing F again hid the rate";
    sendKey(session().display, XK_f, false);
    EXPECT_TRUE(waitForLine(game, 30.0, "000/10000", frame)) << "releasing F again kept the rate";
}

// The rate readout counts the steps of each second; space is held over one
// such second, from one change of the readout to the next, so the rate shown
// after it is the step rate while the gun fired (flying shots make frames
// dearer, and the rate falls while firing).
TEST_F(Play, HoldingSpaceFiresOnEverySecondStepUntilReleased) {
    int rate = switchRateOnAndRead();
    ASSERT_GT(rate, 0) << "no step rate shown";
    for (int tries = 0; tries < 3; ++tries) {
        const int next = waitForNewRate(rate, 1.5);
        if (next > 0) {
            rate = next;
            break;
        }
    }

    sendKey(session().display, XK_space, true);
    const double pressedAt = nowSeconds();
    const int during = waitForNewRate(rate, 1.5);
    sendKey(session().display, XK_space, false);
    const double held = nowSeconds() - pressedAt;
    // On a loaded machine the rate changes from second to second and the
    // hold does not keep to one window of the readout: the steps of the hold
    // lie between the slowest and the fastest of the windows around it.
    const int next = waitForNewRate(during > 0 ? during : rate, 1.5);
    int slowest = rate;
    int fastest = rate;
    for (const int shown : {during, next}) {
        if (shown <= 0) continue;
        slowest = std::min(slowest, shown);
        fastest = std::max(fastest, shown);
    }

    const OverlayText after = settledLine();
    ASSERT_TRUE(after.read) << "the shot count never settled after the release";
    const int fired = 10000 - after.shotsLeft;
    std::cout << "held " << held << " s at " << slowest << " to " << fastest
              << " steps/s: " << fired << " shots, line " << after.text << "\n";
    EXPECT_LE(fired, std::ceil(50.0 * held) + 3) << "more than one shot every second 10 ms step";
    // One shot either way for where the cadence starts, the rest for the
    // steps between a readout's change and the key event.
    EXPECT_GE(fired, 0.8 * slowest * held / 2.0 - 2.0) << "fewer than one shot every second step";
    EXPECT_LE(fired, 1.1 * fastest * held / 2.0 + 2.0) << "more than one shot every second step";

    ASSERT_TRUE(waitForNewFrames(game, 20, 30.0, frame));
    const OverlayText later = readOverlay(frame);
    EXPECT_EQ(later.shotsLeft, after.shotsLeft) << "the gun kept firing after the release";
}

TEST_F(Play, HoldingCZoomsInAndReleasingReturns) {
    Blob normal;
    ASSERT_TRUE(waitForBall(normal, 30.0));
    ASSERT_GE(barrelShare(frame), 0.9);

    sendKey(session().display, XK_c, true);
    const bool zoomed = waitForPicture(bottomIsBareFloor, 30.0);
    sendKey(session().display, XK_c, false);
    ASSERT_TRUE(zoomed) << "the barrel stayed in view while C was held";
    expectEightDegreeZoom(normal);

    EXPECT_TRUE(waitForPicture([](const Frame& f) { return barrelShare(f) >= 0.9; }, 30.0))
        << "the barrel did not come back after C was released";
    Blob back;
    ASSERT_TRUE(findBall(frame, back));
    EXPECT_NEAR((back.maxY - back.minY + 1.0) / (normal.maxY - normal.minY + 1.0), 1.0, 0.35);
}

TEST_F(Play, EachArrowTurnsTheViewItsWayAndStopsWhenLetGo) {
    Blob start;
    ASSERT_TRUE(waitForBall(start, 30.0));

    // The left arrow turns the view left, so the ball moves right. The first
    // arrow held is the one that moves the ball away from its nearer edge:
    // the view turns 100 degrees a second, and a loaded machine notices the
    // move late, so the ball needs room to stay in view.
    const bool leftFirst = start.centreX < 300.0;
    const double away = leftFirst ? 1.0 : -1.0;  // the first arrow's way on screen, +1 right
    // Holds `key` until the ball is 20 px from `from` the way `way` goes on
    // screen, then lets it go; false when it never got there.
    const auto holdUntilBallMoves = [&](unsigned long key, const Blob& from, double way) {
        Blob ball;
        sendKey(session().display, key, true);
        const bool moved = waitForPicture(
            [&](const Frame& f) {
                return findBall(f, ball) && way * (ball.centreX - from.centreX) >= 20.0;
            },
            30.0, 0.0);
        sendKey(session().display, key, false);
        return moved;
    };

    ASSERT_TRUE(holdUntilBallMoves(leftFirst ? XK_Left : XK_Right, start, away))
        << "holding the " << (leftFirst ? "left" : "right") << " arrow did not move the ball "
        << (leftFirst ? "right" : "left");

    // The arrow is let go as soon as the ball has moved. A held arrow turns
    // at least 0.5 degrees per step once it has sped up.
    EXPECT_LT(turnRate(game), 10.0)
        << "the view kept turning after the release, degrees per second";
    ASSERT_TRUE(grabFrame(session().display, game.window, frame));
    EXPECT_GE(barrelShare(frame), 0.9) << "the barrel did not turn with the view";
    Blob still;
    ASSERT_TRUE(findBall(frame, still));

    EXPECT_TRUE(holdUntilBallMoves(leftFirst ? XK_Right : XK_Left, still, -away))
        << "holding the " << (leftFirst ? "right" : "left") << " arrow did not move the ball back";
}

// Keys held when another window takes the keyboard are let go, although
// their releases go to that window: the gun stops firing and turning at
// once, and when the game has the keyboard again its keys work as before.
TEST_F(Play, KeysHeldWhenAnotherWindowTakesTheKeyboardLetGo) { expectKeysLetGoElsewhere(game); }

TEST_F(Play, SpaceLetGoWithAModifierHeldStopsFiring) { expectModifiedReleasesLetGo(game); }

// The game on a display that syncs buffer swaps (synced_display.cpp stands in
// for a driver on a 60 Hz display that starts at swap interval 1); on a real
// driver that offers swap control, Mesa's zink over lavapipe, the same
// library only watches the intervals asked for and what the driver reports.
class SwapControl : public Play {
protected:
    std::string intervals;  // the log of the intervals the game asked for

    // Starts the game with the library preloaded and the given changes.
    void start(std::vector<std::string> changes) {
        intervals = logPath(currentTestName() + ".intervals");
        unlink(intervals.c_str());
        changes.push_back("ZARVEL_SWAP_INTERVAL_LOG=" + intervals);
        changes.push_back(std::string("LD_PRELOAD=") + ZARVEL_E2E_SYNCED_DISPLAY);
        environment.set = changes;
        Play::SetUp();
    }

    void SetUp() override {}

    // The fastest rate the readout shows from 1.5 s from now to 3.5 s: the
    // rates of windows of the readout that began from now on.
    int fastestRateSoon() {
        int fastest = 0;
        const double from = nowSeconds() + 1.5;
        const double until = from + 2.0;
        while (nowSeconds() < until) {
            const OverlayText now = readLineNow(game);
            if (now.read && now.fpsShown && nowSeconds() >= from)
                fastest = std::max(fastest, now.fps);
            sleepSeconds(0.02);
        }
        return fastest;
    }
};

// Waiting for the display would hold the game to 60 steps a second. The
// log shows that no swap ever waited; and the rate is the one the machine
// allows without a synced display, 95 or more where it allows that. A loaded
// machine lowers and varies the rate for reasons of its own, so the same
// game is read in turns with the display syncing and not (SIGUSR2 flips it).
TEST_F(SwapControl, OnADisplayThatSyncsSwapsTheGameKeepsItsStepRate) {
    start({"ZARVEL_SYNCED_DISPLAY=60"});
    if (HasFatalFailure()) return;
    ASSERT_GT(switchRateOnAndRead(), 0) << "no step rate shown";
    int synced = 0;
    int unsynced = 0;
    for (int turn = 0; turn < 3; ++turn) {
        synced = std::max(synced, fastestRateSoon());
        ASSERT_EQ(kill(game.process.pid, SIGUSR2), 0);
        unsynced = std::max(unsynced, fastestRateSoon());
        ASSERT_EQ(kill(game.process.pid, SIGUSR2), 0);
    }
    std::cout << "fastest step rate shown: " << synced << " steps per second while the display "
              << "synced, " << unsynced << " while it did not\n";
    EXPECT_GE(synced, std::min(95, unsynced - 8)) << "the steps wait for the display";
    EXPECT_EQ(readFile(intervals), "EXT asked 0, interval before 1 after 0\n");
}

TEST_F(SwapControl, OnZinkTheGameDrawsAsOnLlvmpipeAndAsksForIntervalZero) {
    // lavapipe is a CPU device, which zink takes only when software is asked for.
    // Under the sanitizers the leak check is left out: zink and lavapipe are
    // unloaded before it runs, and their leaks come from modules no
    // suppression can name.
    start({"LIBGL_ALWAYS_SOFTWARE=1", "MESA_LOADER_DRIVER_OVERRIDE=zink",
           "XDG_RUNTIME_DIR=" + logPath(""), "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"});
    if (HasFatalFailure()) return;
    expectStartScene(frame, line);
    EXPECT_EQ(readFile(intervals), "EXT asked 0, interval before 1 after 0\n")
        << "the game wrote:\n"
        << readFile(game.outputPath);
}

// The game under a real window manager, openbox with its own default
// settings, started on the driver's display for this test.
class WindowManager : public Play {
protected:
    ChildProcess manager;

    void SetUp() override {
        ASSERT_TRUE(session().error.empty()) << session().error;
        manager = startProcess({ZARVEL_E2E_OPENBOX, "--sm-disable"},
                               {{"DISPLAY=" + session().server.display}, {}},
                               logPath(currentTestName() + ".openbox"));
        ASSERT_TRUE(waitUntil(30.0, 0.05, [] { return windowManagerRunning(session().display); }))
            << "openbox did not start: " << readFile(logPath(currentTestName() + ".openbox"));
        managed = true;
        Play::SetUp();
    }

    void TearDown() override {
        Play::TearDown();
        endProcess(manager);
    }

    // The window manager's own switch to the next window: Alt+Tab, with Alt
    // let go once openbox shows its list of windows (let go before it has
    // taken the keyboard, openbox would wait for the release for ever).
    void switchWindow() {
        sendKey(session().display, XK_Alt_L, true);
        sendKey(session().display, XK_Tab, true);
        sendKey(session().display, XK_Tab, false);
        waitUntil(30.0, 0.02, [] {
            return findWindowByClass(session().display, "OPENBOX_FOCUS_CYCLE_POPUP") != 0;
        });
        sendKey(session().display, XK_Alt_L, false);
    }

    // Waits until the keyboard's focus is on `window`; false after `seconds`.
    bool waitForFocus(Window window, double seconds) {
        return waitUntil(seconds, 0.02, [&] {
            Window focus = 0;
            int revertTo = 0;
            XGetInputFocus(session().display, &focus, &revertTo);
            return focus == window;
        });
    }
};

TEST_F(WindowManager, FramedGameTakesTheKeyboardSwitchesAwayAndBackAndClosesWithAltF4) {
    expectDrawingArea(game);
    int frameWidth = 0;
    int frameHeight = 0;
    const Window frameWindow = topLevelAncestor(session().display, game.window);
    ASSERT_NE(frameWindow, game.window) << "the window manager put no frame around the window";
    ASSERT_TRUE(windowSize(session().display, frameWindow, frameWidth, frameHeight));
    EXPECT_GT(frameHeight, 600) << "no title bar";
    EXPECT_GE(frameWidth, 600);
    expectStartScene(frame, line);

    ASSERT_TRUE(waitForFocus(game.window, 30.0)) << "the game did not get the keyboard at start";
    sendKey(session().display, XK_space, true);
    ASSERT_NE(waitForShotsLeft(game, 9999, 30.0).second, -1) << "space did not fire";
    const Window other = findWindowByTitle(session().display, REFERENCE_WINDOW_TITLE);
    switchWindow();
    ASSERT_TRUE(waitForFocus(other, 30.0)) << "Alt+Tab did not move the keyboard away";
    const int stopped = settledShotsLeft(game, 30.0);
    EXPECT_NE(stopped, -1) << "the gun kept firing with the keyboard in another window";
    sendKey(session().display, XK_space, false);

    switchWindow();
    ASSERT_TRUE(waitForFocus(game.window, 30.0)) << "Alt+Tab did not bring the keyboard back";
    expectSpaceFiresAndStops(game, stopped);

    sendKey(session().display, XK_Alt_L, true);
    sendKey(session().display, XK_F4, true);
    sendKey(session().display, XK_F4, false);
    sendKey(session().display, XK_Alt_L, false);
    EXPECT_TRUE(waitForExit(game.process, 30.0 * slowFactor())) << "Alt+F4 did not close the game";
}

// The real game with a joystick: the fake library (fake_joystick.cpp) makes
// the toolkit find /dev/input/js0 and read it from a FIFO that the driver
// writes joystick events into, as the kernel's joystick driver does.
class JoystickPlay : public Play {
protected:
    std::string fifo;  // stands in for /dev/input/js0
    int stick = -1;    // the driver's writing end of it

    void SetUp() override {
        fifo = logPath(currentTestName() + ".fifo");
        unlink(fifo.c_str());
        ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
        environment.set = {"ZARVEL_FAKE_JOYSTICK=" + fifo,
                           std::string("LD_PRELOAD=") + ZARVEL_E2E_FAKE_JOYSTICK};
        Play::SetUp();
        if (HasFatalFailure()) return;
        stick = openFifoForWriting(fifo, 10.0);
        ASSERT_NE(stick, -1) << "the game did not open the joystick: " << std::strerror(errno);
    }

    void TearDown() override {
        if (stick != -1) close(stick);
        Play::TearDown();
        unlink(fifo.c_str());
    }

    // Moves an axis or a button (JS_EVENT_AXIS or JS_EVENT_BUTTON) and keeps
    // it there at least 50 ms, as each poll delivers only the last state.
    void send(uint8_t type, uint8_t number, int16_t value) {
        js_event event{};
        event.time = static_cast<uint32_t>(nowSeconds() * 1000.0);
        event.value = value;
        event.type = type;
        event.number = number;
        ASSERT_EQ(write(stick, &event, sizeof event), static_cast<ssize_t>(sizeof event));
        sleepSeconds(0.05);
    }
};

TEST_F(JoystickPlay, StickAimsButtonsFireAndZoomAndAnUnpluggedStickLetsGo) {
    // Button 3 zooms to 8 degrees while it is held: the barrel leaves the
    // view and the ball grows by tan 32 / tan 4.
    Blob normal;
    ASSERT_TRUE(waitForBall(normal, 30.0));
    send(JS_EVENT_BUTTON, 3, 1);
    ASSERT_TRUE(waitForPicture(bottomIsBareFloor, 30.0)) << "button 3 did not zoom";
    expectEightDegreeZoom(normal);
    send(JS_EVENT_BUTTON, 3, 0);
    ASSERT_TRUE(waitForPicture([](const Frame& f) { return barrelShare(f) >= 0.9; }, 30.0))
        << "the view stayed zoomed after button 3 was released";

    // The stick pushed up (axis 1 negative) raises the barrel to 20 degrees
    // and no further; pulled down, it brings it back level.
    const double level = muzzleTopRow(0.0);
    const double limit = muzzleTopRow(20.0);
    EXPECT_NEAR(barrelTop(frame), level, 2.0) << "the barrel does not start level";
    send(JS_EVENT_AXIS, 1, -32767);
    EXPECT_TRUE(waitForPicture([&](const Frame& f) { return barrelTop(f) <= limit + 2.0; }, 30.0))
        << "the stick pushed up did not raise the barrel to 20 degrees: top row "
        << barrelTop(frame) << ", expected " << limit;
    for (int i = 0; i < 10; ++i) {
        sleepSeconds(0.05);
        ASSERT_TRUE(grabFrame(session().display, game.window, frame));
        ASSERT_NEAR(barrelTop(frame), limit, 2.0) << "the barrel went past 20 degrees";
    }
    send(JS_EVENT_AXIS, 1, 32767);
    EXPECT_TRUE(waitForPicture([&](const Frame& f) { return barrelTop(f) >= level - 2.0; }, 30.0))
        << "the stick pulled down did not bring the barrel back level";
    send(JS_EVENT_AXIS, 1, 0);

    // Button 0 fires on every second step while it is held: 50 shots a
    // second at 100 steps a second. Under load the step rate drops and
    // varies; the shots follow half the rates the readout shows meanwhile,
    // up to its next change after the count.
    const int shownBefore = switchRateOnAndRead();
    ASSERT_GT(shownBefore, 0) << "no step rate shown";
    RateRange rates;
    send(JS_EVENT_BUTTON, 0, 1);
    const auto [firstAt, first] = waitForShotsLeft(game, 9999, 30.0, &rates);
    ASSERT_NE(first, -1) << "button 0 did not fire";
    const auto [lastAt, last] = waitForShotsLeft(game, first - 50, 30.0, &rates);
    ASSERT_NE(last, -1) << "button 0 stopped firing while held";
    const double rate = (first - last) / (lastAt - firstAt);
    const int shownAfter = waitForNewRate(readLineNow(game).fps, 2.0);
    const int slowest = std::min({rates.slowest, shownBefore, shownAfter > 0 ? shownAfter : 100});
    const int fastest = std::max({rates.fastest, shownBefore, shownAfter});
    std::cout << "button 0 held: " << first - last << " shots in " << lastAt - firstAt << " s, "
              << rate << " per second at " << slowest << " to " << fastest << " steps per second\n";
    EXPECT_GE(rate, 0.8 * slowest / 2.0 - 2.0) << "fewer than one shot every second step";
    EXPECT_LE(rate, 1.1 * fastest / 2.0 + 2.0) << "more than one shot every second step";
    EXPECT_LE(rate, 53.0) << "more than one shot every second 10 ms step";
    send(JS_EVENT_BUTTON, 0, 0);
    const int released = settledShotsLeft(game, 30.0);
    ASSERT_NE(released, -1) << "the gun kept firing after button 0 was released";

    // Unplugged while button 0 is held, the stick no longer fires.
    send(JS_EVENT_BUTTON, 0, 1);
    ASSERT_NE(waitForShotsLeft(game, released - 10, 30.0).second, -1)
        << "button 0 did not fire again";
    ASSERT_EQ(kill(game.process.pid, SIGUSR1), 0);
    const int unplugged = settledShotsLeft(game, 30.0);
    ASSERT_NE(unplugged, -1) << "the gun kept firing after the joystick was unplugged";
    EXPECT_EQ(waitForShotsLeft(game, unplugged - 1, 1.0).second, -1) << "the gun fired again";
}

TEST_F(Play, CloseRequestEndsTheGameWithStatusZero) {
    sendCloseRequest(session().display, game.window);
    ASSERT_TRUE(waitForExit(game.process, 10.0 * slowFactor())) << "the game ignored the close";
    EXPECT_TRUE(WIFEXITED(game.process.status));
    EXPECT_EQ(WEXITSTATUS(game.process.status), 0);
}

// Without an X server the toolkit reports it and ends the process; no
// signal, no core dump.
void expectToolkitRefusal(const ChildEnvironment& environment, const std::string& name) {
    std::vector<std::string> argv = launcherWords();
    argv.push_back(ZARVEL_E2E_GAME);
    const std::string output = logPath(name + ".out");
    ChildProcess game = startProcess(argv, environment, output);
    ASSERT_TRUE(waitForExit(game, 20.0 * slowFactor())) << "still running without a display";
    const std::string text = readFile(output);
    EXPECT_TRUE(WIFEXITED(game.status)) << "ended by a signal: wait status " << game.status;
    EXPECT_FALSE(WCOREDUMP(game.status));
    EXPECT_NE(WEXITSTATUS(game.status), 0);
    EXPECT_NE(text.find("failed to open display"), std::string::npos) << text;
    EXPECT_TRUE(findingsIn(text).empty()) << findingsIn(text);
}

TEST(NoXServer, ToolkitReportsAndGameExitsWithFailure) {
    expectToolkitRefusal({{"DISPLAY=:99999"}, {}}, "NoXServer.unreachable");
    expectToolkitRefusal({{}, {"DISPLAY"}}, "NoXServer.unset");
}
}  // namespace
