#include "cities/city_window.h"

#include "cities/city_table.h"
#include "frame/platform/vga.h"
#include "ui/input_waits.h"

int current_city = -1;
int window_busy = 0;
int window_dirty = 0;

namespace {
uint8_t under_marker[4 + 9];
int marker_x = -1, marker_y = -1;
}  // namespace

void draw_city_window(int) {}
void draw_city_window_frame() {}
int city_window_click(int, int) { return -1; }
void select_window_city(int c) { move_current_marker(c); }
void move_current_marker_to_point(int, int) {}

void move_current_marker(int c) {
    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    if (marker_x >= 0) vga_put_image(marker_x - 1, marker_y - 1, under_marker);
    marker_x = marker_y = -1;
    current_city = -1;
    if (c >= 0 && c < city_count + POINT_ENTRIES) {
        const CityRecord& city = city_entry(c);
        marker_x = city.map_point.x;
        marker_y = city.map_point.y;
        vga_get_image(marker_x - 1, marker_y - 1, marker_x + 1, marker_y + 1, under_marker);
        vga_set_color(13);
        vga_rectangle(VGA_FILL, marker_x - 1, marker_y - 1, marker_x + 1, marker_y + 1);
        current_city = c;
    }
    if (shown) mouse_cursor(1);
}
