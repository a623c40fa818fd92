// The test machine, started as the program starts it. start_test_screen:
// graphics mode and the fonts. start_test_machine: the machine as the program
// leaves it once the working screen can be drawn, adding save-under buffers,
// dialog pictures and a mouse at the main ranges and speed 3. Either way a
// test that hangs is ended after a minute, and the program's state is back
// as at start, so a fixture sets only what differs from that. ScreenTest and
// MachineTest start them before each test; a fixture of its own calling them
// from SetUp returns when HasFatalFailure().
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "frame/platform/dos.h"
#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"
#include "ui/dialog_pictures.h"
#include "ui/input_waits.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"
#include "state/city_set.h"
#include "state/controls.h"
#include "state/modes.h"
#include "state/overlays.h"
#include "state/path.h"
#include "state/selection.h"
#include "cities/city_window.h"
#include "game/results_report.h"
#include "reports/multipath_log.h"
#include "sealanes/sea_lanes.h"
#include "scripts.h"

// The program's state as at start.
inline void reset_program_state() {
    reset_modes();
    reset_overlays();
    reset_selection_state();
    reset_controls();
    reset_city_set();
    reset_path_data();
    reset_city_window();
    reset_sea_lane();
    reset_journey_log();
    reset_results_file();
}

inline void start_test_screen() {
    alarm(60);
    platform_reset();
    reset_program_state();
    ASSERT_NE(vga_set_mode(VGA_MODE_VGA640), 0);
    define_all_font_sizes();
}

// A mouse driver, reset, at the main ranges.
inline void start_test_mouse() {
    controls.no_mouse_driver = 0;
    controls.mouse_enabled = 1;
    ASSERT_EQ(mouse_reset(), -1);
    mouse_set_hrange(6, 623);
    mouse_set_vrange(70, 465);
}

inline void start_test_machine() {
    start_test_screen();
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(allocate_save_buffers(), 0);
    ASSERT_EQ(draw_dialog_pictures(), 0);
    start_test_mouse();
    if (::testing::Test::HasFatalFailure()) return;
    controls.mouse_speed = 3;
    apply_mouse_speed(3);
}

// Every pixel a colour from its position, so that a misplaced restore shows.
inline void paint_test_pattern() {
    uint8_t* p = vga_pixels_mut();
    for (int y = 0; y < VGA_HEIGHT; y++)
        for (int x = 0; x < VGA_WIDTH; x++) p[y * VGA_WIDTH + x] = (uint8_t)((x * 7 + y * 3 + x / 5) % 16);
}

// The whole screen, to compare with later.
inline std::vector<uint8_t> screen_copy() { return std::vector<uint8_t>(vga_pixels(), vga_pixels() + VGA_WIDTH * VGA_HEIGHT); }

// A fixture on the test screen: SetUp starts it, then the test's own
// prepare(); TearDown runs the test's finish() and ends the watchdog.
class ScreenTest : public ::testing::Test {
protected:
    virtual void prepare() {}
    virtual void finish() {}
    void SetUp() override {
        start_test_screen();
        if (!HasFatalFailure()) prepare();
    }
    void TearDown() override {
        finish();
        alarm(0);
    }
};

// The same on the test machine; after the test no script step may have
// failed, and the pointer is hidden before finish().
class MachineTest : public ::testing::Test {
protected:
    virtual void prepare() {}
    virtual void finish() {}
    void SetUp() override {
        start_test_machine();
        if (!HasFatalFailure()) prepare();
    }
    void TearDown() override {
        EXPECT_EQ(headless_failures(), 0);
        mouse_cursor(0);
        finish();
        alarm(0);
    }
};
