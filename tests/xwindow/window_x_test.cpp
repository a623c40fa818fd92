// The program's window on a real X server with a window manager: input
// through XTest, results read back from the window's pixels.
// gtest before Xlib, whose macros (None, Bool...) it would trip on
#include <gtest/gtest.h>
#include <X11/Xutil.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "xwindow/program_fixture.h"

namespace {

using namespace xw;

class XWindow : public ::testing::Test {
protected:
    ProgramRun run;

    // Skips the test when no X server can be started here.
    void launch(const std::vector<std::string>& env = {}, int screen_w = 1920, int screen_h = 1200) {
        bool skip = false;
        std::string why = run.start(screen_w, screen_h, env, &skip);
        if (skip) GTEST_SKIP() << "no X server for the window tests: " << why;
        ASSERT_EQ(why, "");
    }
};

#define LAUNCH(...)                                \
    do {                                           \
        ASSERT_NO_FATAL_FAILURE(launch(__VA_ARGS__)); \
        if (IsSkipped()) return;                   \
    } while (0)

// A practice round left alone ends with "Timed out." 10 s after its clock
// starts, however slowly the window is drawn. Both ends are seen on the
// screen (the clock's digits leave 00:00; the message shows), each at most
// one present late: `present_ms` widens the tolerance.
void round_times_out(ProgramRun& run, double present_ms) {
    ASSERT_EQ(run.to_practice_round(), "");
    run.x.button(1, true);
    // the READY box over the scoreboard: the press was taken
    ASSERT_TRUE(wait_until([&] { return run.likeness("ready", 240, 66, 160, 34) < 0.8; }, 10));
    run.x.button(1, false);
    auto digits_at_zero = [&] { return run.likeness("round_start", 288, 85, 33, 12) == 1.0; };
    ASSERT_TRUE(wait_until(digits_at_zero, 10)) << "no round clock at 00:00";
    ASSERT_TRUE(wait_until([&] { return !digits_at_zero(); }, 10)) << "the round clock does not start";
    auto start = Clock::now();
    bool ended = wait_until([&] { return run.likeness("timeout", 184, 464, 96, 16) >= 0.97; }, 90);
    double length = seconds_since(start);
    ASSERT_TRUE(ended) << "no \"Timed out.\" after " << length << " s";
    std::printf("round timed out after %.3f s\n", length);
    double tolerance = 0.1 + present_ms / 1000;
    EXPECT_NEAR(length, 10.0, tolerance) << "present " << present_ms << " ms";
}

TEST_F(XWindow, RoundTimesOutAfterTenSeconds) {
    LAUNCH({"SHORTWAY_SCALE=1"});
    round_times_out(run, 17);
}

TEST_F(XWindow, RoundTimesOutAfterTenSecondsWhenPresentsAreSlow) {
    LAUNCH({"SHORTWAY_SCALE=1", "SHORTWAY_SLOW_PRESENT=80"});
    round_times_out(run, 80);
}

// Large frames slow every present down without any switch.
void round_at_scale(ProgramRun& run, int scale) {
    ASSERT_EQ(run.win->scale(), (double)scale);
    round_times_out(run, 17);
}

TEST_F(XWindow, RoundTimesOutAfterTenSecondsAtScaleFour) {
    LAUNCH({"SHORTWAY_SCALE=4"}, 2600, 2000);
    round_at_scale(run, 4);
}

TEST_F(XWindow, RoundTimesOutAfterTenSecondsAtScaleEight) {
    LAUNCH({"SHORTWAY_SCALE=8"}, 5200, 3900);
    round_at_scale(run, 8);
}

// A press and release that arrive together are a click all the same.
TEST_F(XWindow, EveryZeroLengthClickOnTheCitiesBoxCounts) {
    LAUNCH({"SHORTWAY_SCALE=1"});
    ASSERT_EQ(run.to_working_screen(), "");
    // on or off once the light and the map's city dots agree, else -1
    auto cities = [&] {
        for (int on = 0; on < 2; on++) {
            const char* ref = on ? "work" : "work_c_off";
            if (run.likeness(ref, 52, 82, 18, 10) >= 0.95 && run.likeness(ref, 50, 105, 540, 240) >= 0.99) return on;
        }
        return -1;
    };
    ASSERT_TRUE(run.steer(130, 90));
    int counted = 0;
    for (int i = 0; i < 10; i++) {
        int before = -1;
        ASSERT_TRUE(wait_until([&] { return (before = cities()) >= 0; }, 10));
        run.x.click(1);
        if (wait_until([&] { return cities() == !before; }, 3)) counted++;
    }
    EXPECT_EQ(counted, 10);
}

// The window keeps its smallest useful size: it says so to the window
// manager, and a request for less is not granted.
TEST_F(XWindow, WindowIsNeverSmallerThanThePicture) {
    LAUNCH({"SHORTWAY_SCALE=1"});
    Display* dpy = run.x.dpy();
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(dpy, run.win->id(), &hints, &supplied));
    EXPECT_TRUE(hints.flags & PMinSize);
    EXPECT_GE(hints.min_width, 640);
    EXPECT_GE(hints.min_height, 480);
    int w = 0, h = 0;
    XResizeWindow(dpy, run.win->id(), 800, 600);
    XFlush(dpy);
    ASSERT_TRUE(wait_until([&] { return run.win->size(&w, &h) && w == 800 && h == 600; }, 10));
    XResizeWindow(dpy, run.win->id(), 320, 240);
    XFlush(dpy);
    // the window manager answers by a change of size (to the minimum, or
    // less), or by none at all
    wait_until([&] { return run.win->size(&w, &h) && (w != 800 || h != 600); }, 10);
    EXPECT_GE(w, 640);
    EXPECT_GE(h, 480);
}

// A window made larger shows the picture as large as its shape allows.
TEST_F(XWindow, ResizedWindowIsFilledByThePicture) {
    LAUNCH({"SHORTWAY_SCALE=1"});
    ASSERT_EQ(run.to_working_screen(), "");
    Box ref = lit_box(run.ref("work").rgb);
    Display* dpy = run.x.dpy();
    XResizeWindow(dpy, run.win->id(), 1000, 800);
    XFlush(dpy);
    int w = 0, h = 0;
    ASSERT_TRUE(wait_until([&] { return run.win->size(&w, &h) && w == 1000 && h == 800; }, 10));
    const double fill = std::min(1000 / 640.0, 800 / 480.0);
    Box seen;
    auto fills = [&] {
        seen = lit_box(run.win->grab_all());
        double sx = (double)seen.w() / ref.w(), sy = (double)seen.h() / ref.h();
        return sx >= fill * 0.97 && std::abs(sx - sy) < 0.03 * sx;
    };
    EXPECT_TRUE(wait_until(fills, 10)) << "picture " << seen.w() << "x" << seen.h() << " at " << seen.x0 << ","
                                       << seen.y0 << " in 1000x800; the picture's own lit part is " << ref.w()
                                       << "x" << ref.h() << ", expected it at least " << fill * 0.97 << " times";
}

// Moved alike across and down at the default speed, and the Home/End
// chooser leaves the speed as it was.
TEST_F(XWindow, PointerFollowsAlikeOnBothAxesAndKeepsItsSpeed) {
    LAUNCH({"SHORTWAY_SCALE=1"});
    ASSERT_EQ(run.to_working_screen(), "");
    auto measure = [&](int* across, int* down) {
        int ignore;
        ASSERT_TRUE(run.steer(300, 250, 2));
        ASSERT_TRUE(run.pointer_move(60, 0, across, &ignore, 1.0));
        ASSERT_TRUE(run.steer(300, 250, 2));
        ASSERT_TRUE(run.pointer_move(0, 60, &ignore, down, 1.0));
    };
    int across = 0, down = 0;
    ASSERT_NO_FATAL_FAILURE(measure(&across, &down));
    std::printf("60 desktop pixels move the pointer %d across, %d down\n", across, down);
    EXPECT_GT(across, 0);
    EXPECT_NEAR(across, down, 2);

    // London picked, released on the chooser's Home
    ASSERT_TRUE(run.steer(320, 163));
    run.x.button(1, true);
    ASSERT_TRUE(wait_until([&] { return run.likeness("work", 150, 250, 200, 120) < 0.95; }, 10))
        << "no chooser";
    ASSERT_TRUE(run.steer(243, 320));
    run.x.button(1, false);
    ASSERT_TRUE(wait_until([&] { return run.likeness("work", 150, 250, 200, 120) >= 0.97; }, 10))
        << "the chooser stays";
    int across2 = 0, down2 = 0;
    ASSERT_NO_FATAL_FAILURE(measure(&across2, &down2));
    std::printf("after the chooser: %d across, %d down\n", across2, down2);
    EXPECT_NEAR(across2, across, 2);
    EXPECT_NEAR(down2, down, 2);
}

// Ctrl-F10 frees the pointer, a click in the window captures it again.
TEST_F(XWindow, CtrlF10ReleasesThePointerAndAClickTakesItBack) {
    LAUNCH({"SHORTWAY_SCALE=1"});
    run.x.key("Control_L", true);
    run.x.tap("F10");
    run.x.key("Control_L", false);
    ASSERT_TRUE(wait_until([&] { return !run.captured(); }, 10)) << run.win->title();
    int wx, wy;
    Window child;
    Display* dpy = run.x.dpy();
    XTranslateCoordinates(dpy, run.win->id(), DefaultRootWindow(dpy), 320, 240, &wx, &wy, &child);
    run.x.move_to(wx, wy);
    run.x.click(1);
    EXPECT_TRUE(wait_until([&] { return run.captured(); }, 10)) << run.win->title();
}

// With a display that does not answer, the program names it.
TEST(XDisplay, ADisplayThatCannotBeOpenedIsNamed) {
    struct stat st;
    if (stat("/tmp/.X11-unix/X77", &st) == 0) GTEST_SKIP() << "a server answers on :77";
    Child c;
    ASSERT_TRUE(c.start({program_path()}, {"DISPLAY=:77", "WAYLAND_DISPLAY", "SHORTWAY_SCRIPT", "SDL_VIDEODRIVER"}, "",
                        "no_display.log", 30));
    int status = c.wait_exit(30);
    std::ifstream f("no_display.log");
    std::stringstream s;
    s << f.rdbuf();
    std::string err = s.str();
    EXPECT_NE(status, 0) << err;
    EXPECT_NE(err.find(":77"), std::string::npos) << err;
    EXPECT_EQ(err.find("are not set"), std::string::npos) << err;
}

}  // namespace
