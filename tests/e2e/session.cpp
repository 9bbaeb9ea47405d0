// SPDX-License-Identifier: MIT
// The shared X session (a gtest environment) and runs of the game on it.
// gtest comes before Xlib, whose macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include "session.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "sanitizer.h"

// This function-local static is built on first use and shared by the environment and every test.
Session& session() {
    static Session shared;
    return shared;
}

namespace {
// Starts the driver's Xvfb and reference window before the first test and
// stops the server after the last.
class XSessionEnvironment : public ::testing::Environment {
public:
    // Each failing step leaves its reason in `s.error` and skips the rest. When XTest is missing,
    // the display stays open for TearDown to close.
    void SetUp() override {
        Session& s = session();
        if (!startXServer(s.server, logPath("xvfb.log"), s.error)) return;
        s.display = openDisplay(s.server.display);
        if (s.display == nullptr) {
            s.error = "cannot connect to the driver's Xvfb " + s.server.display;
            return;
        }
        if (!hasXTest(s.display)) {
            s.error = "the X server has no XTest extension";
            return;
        }
        openReferenceWindow(s.server.display);
        s.glPreload = pinGlDriver();
    }
    // TearDown runs even after a partial SetUp. The display is closed only when it was opened and
    // is then reset, and the server is stopped in every case.
    void TearDown() override {
        Session& s = session();
        closeReferenceWindow();
        if (s.display != nullptr) XCloseDisplay(s.display);
        s.display = nullptr;
        stopXServer(s.server);
    }
};

// Initialising this constant registers the environment during static initialisation, before any
// test runs. gtest takes ownership of the new object.
const ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new XSessionEnvironment);
}  // namespace

namespace {
// Puts `first` at the head of the LD_PRELOAD entry of `set` (adding the entry
// when there is none), so the sanitizer's runtime comes first and the
// caller's own libraries (the fake joystick) stay preloaded after it.
void keepPreloadsAfter(std::vector<std::string>& set, const std::string& first) {
    const std::string name = "LD_PRELOAD=";
    for (std::string& entry : set) {
        // The rfind at position 0 tests for the prefix, and only the first LD_PRELOAD entry is
        // changed. For example, "LD_PRELOAD=B" with `first` A becomes "LD_PRELOAD=A B".
        if (entry.rfind(name, 0) == 0) {
            entry = name + first + " " + entry.substr(name.size());
            return;
        }
    }
    set.push_back(name + first);
}
}  // namespace

void launchGame(GameRun& run, const std::string& name, const std::vector<std::string>& prefix,
                const ChildEnvironment& environment) {
    // With no prefix, the launcher words are used, which are the system words followed by the
    // wrapper. With a prefix, only the system words are used, so the prefix runs inside the system
    // without the wrapper.
    std::vector<std::string> argv = prefix.empty() ? launcherWords() : systemWords();
    argv.insert(argv.end(), prefix.begin(), prefix.end());
    argv.push_back(ZARVEL_E2E_GAME);
    // The caller's changes are copied, so `environment` itself is left untouched.
    ChildEnvironment changes = environment;
    changes.set.push_back("DISPLAY=" + session().server.display);
    if (!session().glPreload.empty() && prefix.empty()) {
        keepPreloadsAfter(changes.set, session().glPreload);
    } else if (!session().glPreload.empty()) {
        // `detect_leaks=0` is appended to any ASAN_OPTIONS already set. When the variable is
        // unset, the value starts with ':'.
        const char* options = std::getenv("ASAN_OPTIONS");
        changes.set.push_back("ASAN_OPTIONS=" + std::string(options != nullptr ? options : "") +
                              ":detect_leaks=0");
    }
    run.outputPath = logPath(name + ".out");
    run.startedAt = nowSeconds();
    run.process = startProcess(argv, changes, run.outputPath);
}

bool waitForGameWindow(GameRun& run, double seconds) {
    // The check also stops once the game has exited, because a zero-second waitForExit only polls.
    // A game that dies early therefore ends the wait before the timeout. The result is taken from
    // `run.window`, not from waitUntil.
    waitUntil(seconds, 0.02, [&] {
        run.window = findWindowByTitle(session().display, "Zarvel");
        return run.window != 0 || waitForExit(run.process, 0.0);
    });
    return run.window != 0;
}

bool waitForFrame(GameRun& run, double seconds, Frame& frame,
                  const std::function<bool(const Frame&)>& shows, double pause) {
    return waitUntil(seconds, pause, [&] {
        // A failed grab counts as not showing, and `frame` keeps whatever was last grabbed.
        return grabFrame(session().display, run.window, frame) && shows(frame);
    });
}

bool waitForOverlay(GameRun& run, double seconds, Frame& frame, OverlayText& line) {
    const auto readable = [&](const Frame& grabbed) {
        line = readOverlay(grabbed);
        return line.read;
    };
    if (waitForFrame(run, seconds, frame, readable)) return true;
    // On timeout, the last frame is saved for inspection, but only if it has a nonzero width.
    if (frame.width > 0) saveFrame(frame, logPath("unreadable-line.ppm"));
    return false;
}

OverlayText readLineNow(GameRun& run) {
    Frame top;
    // The fourth argument limits the grab to 60 rows. When the grab fails, a default OverlayText
    // is returned.
    if (!grabFrame(session().display, run.window, top, 60)) return OverlayText{};
    return readOverlay(top);
}

bool waitForLine(GameRun& run, double seconds, const std::string& wanted, Frame& frame) {
    return waitForFrame(run, seconds, frame,
                        [&](const Frame& grabbed) { return overlayShows(grabbed, wanted); });
}

bool waitForNewFrames(GameRun& run, int count, double seconds, Frame& frame) {
    // This loop applies its own deadline, scaled by slowFactor like waitUntil, because it compares
    // consecutive grabs.
    const double deadline = nowSeconds() + seconds * slowFactor();
    Frame previous;
    if (!grabFrame(session().display, run.window, previous)) return false;
    int changes = 0;
    while (changes < count && nowSeconds() < deadline) {
        sleepSeconds(0.005);
        if (!grabFrame(session().display, run.window, frame)) return false;
        bool differs = false;
        // Pixels are compared one by one, stopping at the first difference.
        for (size_t i = 0; i < frame.pixels.size() && !differs; ++i) {
            const Rgb& a = frame.pixels[i];
            const Rgb& b = previous.pixels[i];
            differs = a.r != b.r || a.g != b.g || a.b != b.b;
        }
        if (differs) ++changes;
        // `previous` moves forward every round, so changes are counted between consecutive grabs
        // rather than against the first one.
        previous = frame;
    }
    // A count of 0 or less returns true after the first grab, without any waiting.
    return changes >= count;
}

std::pair<double, int> waitForShotsLeft(GameRun& run, int most, double seconds, RateRange* rates) {
    OverlayText now;
    const bool shown = waitUntil(seconds, 0.005, [&] {
        now = readLineNow(run);
        // Only readable lines that show a rate widen `rates`. The defaults of 1000 and 0 let the
        // first reading set both bounds.
        if (now.read && now.fpsShown && rates != nullptr) {
            rates->slowest = std::min(rates->slowest, now.fps);
            rates->fastest = std::max(rates->fastest, now.fps);
        }
        return now.read && now.shotsLeft <= most;
    });
    // The time is taken once the wait is over, and the count is -1 on timeout.
    return {nowSeconds(), shown ? now.shotsLeft : -1};
}

int settledShotsLeft(GameRun& run, double seconds) {
    int shown = -1;
    double since = nowSeconds();
    const bool settled = waitUntil(seconds, 0.01, [&] {
        const OverlayText now = readLineNow(run);
        // `since` is reset whenever a readable count differs from the last one, while unreadable
        // reads change nothing. For example, a count falling 5, 4, ..., 0 at 50 per second and
        // then holding is returned as 0 about half a second after its last change.
        if (now.read && now.shotsLeft != shown) {
            shown = now.shotsLeft;
            since = nowSeconds();
        }
        return shown != -1 && nowSeconds() - since >= 0.5;
    });
    return settled ? shown : -1;
}

void finishGame(GameRun& run) {
    // Nothing is done for a run that was never started or whose process has already been reaped.
    if (run.process.pid <= 0 || run.process.finished) return;
    if (run.window != 0) sendCloseRequest(session().display, run.window);
    // The close request gets 10 seconds, scaled by slowFactor. After that, endProcess sends
    // SIGTERM and then SIGKILL.
    if (!waitForExit(run.process, 10.0 * slowFactor())) endProcess(run.process);
}

std::string findingsIn(const std::string& output) {
    std::istringstream lines(output);
    std::string line;
    std::string findings;
    // The whole output is scanned once per marker, so findings are grouped by marker. A line
    // containing two markers appears twice.
    for (const char* marker :
         {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "Invalid read",
          "Invalid write", "uninitialised", "definitely lost in"}) {
        // The end-of-file state must be cleared before seekg, or the rewind would fail after the
        // first pass.
        lines.clear();
        lines.seekg(0);
        while (std::getline(lines, line)) {
            if (line.find(marker) != std::string::npos) findings += line + "\n";
        }
    }
    return findings;
}
