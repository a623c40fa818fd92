/*
 * toggle_box resets toggle_key_code to 0, so the next call counts as a click unless a key sets it
 * again.
 */
#include "frame/toggle_boxes.h"

int toggle_key_code = 0;

void toggle_box(int x, int y) {
    (void)x;
    (void)y;
    toggle_key_code = 0;
}

void draw_mode_label(int, int, int) {}
void reset_home_end() {}
void toggle_surface() {}
