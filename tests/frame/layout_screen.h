// The working screen drawn the way start-up draws it, for the layout tests.
#pragma once
#include "cities/city_dots.h"
#include "state/city_table.h"
#include "frame/platform/dos.h"
#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"
#include "app/command_cycle.h"
#include "ui/screen_layout.h"
#include "map/world_map.h"
#include "ui/input_waits.h"
#include "ui/prompt_line.h"
#include "ui/stroke_font.h"
#include "state/selection.h"
#include "../support/machine_setup.h"

// The working screen as start-up draws it, with window_city in the middle of
// the city window.
inline void draw_layout_screen(int window_city = 0) {
    start_test_screen();
    selection_state.window_city = window_city;
    controls.no_mouse_driver = 0;
    mouse_cursor(0);   // forget a cursor shown by an earlier test
    mouse_reset();
    install_builtin_cities(0);
    mouse_cursor(0);
    draw_right_column(nullptr);
    vga_set_color(12);
    vga_rectangle(VGA_BORDER, 49, 104, 591, 376);
    draw_world_map();
    plot_city_dots(CITY_DOT_COLOUR);
    draw_working_screen_after_map();
    show_prompt_line(PROMPT_RESTING);
}

inline int count_colour(int colour, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) n += vga_get_pixel(x, y) == colour;
    return n;
}
