/*
 * Holds the command loop's mouse settings, restores their defaults and applies the working pointer
 * ranges.
 */
#include "state/controls.h"

#include "frame/platform/dos.h"

Controls controls;

void reset_controls() { controls = Controls{}; }

void working_mouse_ranges() {
    mouse_set_hrange(controls.mouse_left_limit, 623);
    mouse_set_vrange(70, 465);
}

void apply_mouse_speed(int level) {
    // Out-of-range levels are clamped; level 0 passes 160/256 and level 5 passes 5/8 to the
    // driver.
    static const int ratios[6][2] = {{160, 256}, {80, 128}, {40, 64}, {20, 32}, {10, 16}, {5, 8}};
    if (level < 0) level = 0;
    if (level > 5) level = 5;
    mouse_set_mickeys(ratios[level][0], ratios[level][1]);
}
