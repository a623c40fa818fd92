// The machine as the program leaves it once the working screen can be drawn:
// graphics mode, fonts, save-under buffers, dialog pictures, a mouse at the
// main ranges and speed 3. A test that hangs is ended after a minute.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include "frame/interaction.h"
#include "frame/platform/dos.h"
#include "frame/platform/host.h"
#include "frame/platform/vga.h"
#include "ui/dialog_pictures.h"
#include "ui/input_waits.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"

inline void start_test_machine() {
    alarm(60);
    platform_reset();
    ASSERT_NE(vga_set_mode(VGA_MODE_VGA640), 0);
    define_all_font_sizes();
    ASSERT_EQ(allocate_save_buffers(), 0);
    ASSERT_EQ(draw_dialog_pictures(), 0);
    no_mouse_driver = 0;
    mouse_enabled = 1;
    ASSERT_EQ(mouse_reset(), -1);
    mouse_set_hrange(6, 623);
    mouse_set_vrange(70, 465);
    mouse_speed = 3;
    apply_mouse_speed(3);
}
