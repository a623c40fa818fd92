// Shared set-up for the pop-up tests: a graphics screen covered with a
// pattern, the fonts, the save-under buffers and the dialog pictures, and a
// watchdog so that a wait that never ends fails instead of hanging.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"
#include "ui/dialog_pictures.h"
#include "ui/erase_save.h"
#include "ui/input_waits.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"
#include "../support/machine_setup.h"
#include "../support/scripts.h"
#include "state/controls.h"

class PanelTest : public MachineTest {
protected:
    void prepare() override {
        paint_pattern();
        mouse_cursor(1);
    }

    // Every pixel gets a colour from its position, so a misplaced restore shows.
    static void paint_pattern() {
        uint8_t* p = vga_pixels_mut();
        for (int y = 0; y < VGA_HEIGHT; y++)
            for (int x = 0; x < VGA_WIDTH; x++) p[y * VGA_WIDTH + x] = (uint8_t)((x * 7 + y * 3 + x / 5) % 16);
    }

    static std::vector<uint8_t> screen() {
        const uint8_t* p = vga_pixels();
        return std::vector<uint8_t>(p, p + VGA_WIDTH * VGA_HEIGHT);
    }

    // Pixels that differ between two screens, skipping rows from skip_y on.
    static int differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int skip_y = VGA_HEIGHT) {
        int n = 0;
        for (int y = 0; y < skip_y; y++)
            for (int x = 0; x < VGA_WIDTH; x++) n += a[y * VGA_WIDTH + x] != b[y * VGA_WIDTH + x];
        return n;
    }

    static void mouse_at(int* x, int* y) { mouse_state(x, y); }
};
