// What the layer hands a host and when: a host that only takes notes stands
// in for the window.
#include <gtest/gtest.h>

#include <vector>

#include "frame/platform/devices.h"
#include "frame/platform/dos.h"
#include "frame/platform/host_internal.h"
#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"

namespace {

// One poll as the host saw it.
struct Seen {
    bool idle;
    bool drawing;
    bool graphics;
    int pixel;            // the frame's pixel at (10, 10) in graphics
    bool pointer;
    int x, y;
};

std::vector<Seen> seen;
long long now_us = 0;

void note(bool idle, const Frame& frame) {
    PictureState state = frame.state(0);
    int pixel = frame.graphics() ? frame.pixels()[10 * VGA_WIDTH + 10] : -1;
    seen.push_back({idle, frame.drawing(), frame.graphics(), pixel, state.pointer, state.x, state.y});
    if (idle) now_us += 1000;
}
long long clock_us() { return now_us; }
long long no_stop() { return 0; }
void day(int* y, int* m, int* d, int* dow) { *y = 2000, *m = 1, *d = 1, *dow = 6; }

const HostOps noting_host = {note, clock_us, clock_us, no_stop, day, nullptr, nullptr};

class HostContract : public ::testing::Test {
protected:
    void SetUp() override {
        platform_reset();
        ASSERT_EQ(vga_set_mode(VGA_MODE_VGA640), 30);
        seen.clear();
        host_install(&noting_host);
    }
    void TearDown() override {
        int status = 0;
        host_shutdown(status);
    }
};

TEST_F(HostContract, DrawingPollsBusyAndLookingForInputPollsIdle) {
    vga_set_color(4);
    vga_set_pixel(10, 10);
    ASSERT_FALSE(seen.empty());
    EXPECT_FALSE(seen.back().idle);
    kbd_hit();
    EXPECT_TRUE(seen.back().idle);
    // the frame is the screen as it is, not a copy from before
    EXPECT_TRUE(seen.back().graphics);
    EXPECT_EQ(seen.back().pixel, 4);
}

TEST_F(HostContract, AFieldBeingRedrawnIsMarkedNotToShow) {
    vga_begin_update();
    vga_set_pixel(1, 1);
    EXPECT_TRUE(seen.back().drawing);
    vga_end_update();
    kbd_hit();
    EXPECT_FALSE(seen.back().drawing);
}

TEST_F(HostContract, ThePointerIsInTheFrameWhereTheDriverShowsIt) {
    int regs[4] = {0, 0, 0, 0};
    mouse_driver(regs);   // reset
    mouse_host_move_to(100, 50);
    int show[4] = {1, 0, 0, 0};
    mouse_driver(show);
    kbd_hit();
    EXPECT_TRUE(seen.back().pointer);
    EXPECT_EQ(seen.back().x, 100);
    EXPECT_EQ(seen.back().y, 50);
}

}  // namespace
