#include "cities/city_dots.h"

#include "cities/city_window.h"

#include "state/city_table.h"
#include "state/modes.h"
#include "frame/platform/vga.h"
#include "map/world_map.h"
#include "ui/input_waits.h"
#include "state/overlays.h"

namespace {

// A dot lies on the map itself, under the covers.
int dot_pixel(MapPoint p) { return bare_map_pixel(p.x, p.y); }
void set_dot_pixel(MapPoint p, int colour) { set_bare_map_pixel(p.x, p.y, colour); }

}  // namespace

// Dots are drawn only on the bare map and erased only where they show, so
// labels, paths and markers drawn over a dot survive the dots going and
// coming back.
void plot_city_dots(int colour) {
    flush_keyboard();
    mouse_cursor(0);
    if (city_table.dots_stale) {
        // Read every colour before any dot is drawn, so that two cities on
        // one pixel both remember the map rather than the other's dot.
        for (int i = 0; i < city_table.count; i++) {
            CityRecord& c = city_entry(i);
            c.map_point = position_to_pixel(c.latitude, c.longitude);
            int under = dot_pixel(c.map_point);
            if (under != CITY_DOT_COLOUR && under >= 0) c.dot_under_colour = (int16_t)under;
        }
        if (colour == CITY_DOT_COLOUR)
            for (int i = 0; i < city_table.count; i++) set_dot_pixel(city_entry(i).map_point, CITY_DOT_COLOUR);
        city_table.dots_stale = 0;
        vga_set_color(colour);
        mouse_cursor(1);
        flush_keyboard();
        return;
    }
    for (int i = 0; i < city_table.count; i++) {
        const CityRecord& c = city_entry(i);
        int now = dot_pixel(c.map_point);
        if (colour == CITY_DOT_COLOUR) {
            if (now == c.dot_under_colour) set_dot_pixel(c.map_point, CITY_DOT_COLOUR);
        } else if (now == CITY_DOT_COLOUR) {
            set_dot_pixel(c.map_point, c.dot_under_colour);
        }
    }
    vga_set_color(colour);
    mouse_cursor(1);
}

void settle_city_dots(int x1, int y1, int x2, int y2) {
    if (city_table.dots_stale) return;
    for (int i = 0; i < city_table.count; i++) {
        const CityRecord& c = city_entry(i);
        if (c.map_point.x < x1 || c.map_point.x > x2 || c.map_point.y < y1 || c.map_point.y > y2) continue;
        int now = dot_pixel(c.map_point);
        if (overlays.city_dots_shown && now == c.dot_under_colour) set_dot_pixel(c.map_point, CITY_DOT_COLOUR);
        else if (!overlays.city_dots_shown && now == CITY_DOT_COLOUR) set_dot_pixel(c.map_point, c.dot_under_colour);
    }
}

void settle_map_marks(int x1, int y1, int x2, int y2, bool with_marker) {
    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    if (with_marker) settle_current_marker(x1, y1, x2, y2);
    settle_city_dots(x1, y1, x2, y2);
    if (shown) mouse_cursor(1);
}

