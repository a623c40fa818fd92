/*
 * Draws a small plus-shaped cross at the map point opposite the mouse and saves the pixels under
 * it so each move can put them back first. Only one cross exists at a time, and x = -1 means none
 * is drawn. The mouse cursor is hidden around every pixel change.
 */
#include "map/antipode_cross.h"

#include <cstdint>

#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "ui/input_waits.h"

namespace {

struct Cross {
    int x = -1, y = -1;     // centre while drawn
    uint8_t horizontal[5], vertical[5];
};
Cross cross;

void put_back_cross() {
    if (cross.x < 0) return;
    for (int i = 0; i < 5; i++) {
        vga_set_color(cross.horizontal[i]);
        vga_set_pixel(cross.x - 2 + i, cross.y);
    }
    for (int i = 0; i < 5; i++) {
        // The centre pixel belongs to the horizontal arm, so the vertical arm skips it.
        if (i == 2) continue;
        vga_set_color(cross.vertical[i]);
        vga_set_pixel(cross.x, cross.y - 2 + i);
    }
    cross.x = cross.y = -1;
}

// Colours 6 and 13 get a black arm; every other colour gets colour 15.
int arm_colour(int under) { return under == 6 || under == 13 ? 0 : 15; }

}  // namespace

void update_antipode_cross(int x, int y, int erase_only) {
    if (erase_only) {
        int shown = mouse_cursor_shown();
        mouse_cursor(0);
        put_back_cross();
        if (shown) mouse_cursor(1);
        return;
    }
    if (x < 50) x = 50;
    if (x > 590) x = 590;
    // Half a turn of longitude is 270 pixels, and the row mirrors about 240. For example, a mouse
    // at (100, 200) puts the cross at (370, 280).
    int cx = x > 320 ? x - 270 : x + 270;
    int cy = 480 - y;
    if (cx == cross.x && cy == cross.y) return;
    bool valid = 104 < y && y < 376;
    // Off the map rows with no cross shown, there is nothing to erase.
    if (!valid && cross.x < 0) return;
    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    put_back_cross();
    if (valid) {
        for (int i = 0; i < 5; i++) cross.horizontal[i] = (uint8_t)vga_get_pixel(cx - 2 + i, cy);
        for (int i = 0; i < 5; i++) cross.vertical[i] = (uint8_t)vga_get_pixel(cx, cy - 2 + i);
        for (int i = 0; i < 5; i++) {
            vga_set_color(arm_colour(cross.horizontal[i]));
            vga_set_pixel(cx - 2 + i, cy);
        }
        for (int i = 0; i < 5; i++) {
            if (i == 2) continue;
            vga_set_color(arm_colour(cross.vertical[i]));
            vga_set_pixel(cx, cy - 2 + i);
        }
        cross.x = cx;
        cross.y = cy;
    }
    if (shown) mouse_cursor(1);
}
