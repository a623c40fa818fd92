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
        paint_test_pattern();
        mouse_cursor(1);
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
