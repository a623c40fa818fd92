#include "cities/city_dots.h"

#include "state/city_table.h"
#include "state/modes.h"
#include "frame/platform/vga.h"
#include "map/world_map.h"
#include "ui/input_waits.h"

namespace {

// A dot under the city window belongs to the map image kept under the
// window, not to the window drawn over it.
uint8_t* under_window(int x, int y) {
    if (!modes.cities_only || !map_under_city_window.saved || x < 34 || x > 140 || y < 297 || y > 389) return nullptr;
    return map_under_city_window.data + 4 + (y - 297) * 107 + (x - 34);
}

int dot_pixel(MapPoint p) {
    if (uint8_t* kept = under_window(p.x, p.y)) return *kept;
    return vga_get_pixel(p.x, p.y);
}

void set_dot_pixel(MapPoint p, int colour) {
    if (uint8_t* kept = under_window(p.x, p.y)) {
        *kept = (uint8_t)colour;
        return;
    }
    vga_set_color(colour);
    vga_set_pixel(p.x, p.y);
}

}  // namespace

// Dots are drawn only on the bare map and erased only where they show, so
// labels, paths and markers drawn over a dot survive the dots going and
// coming back.
void plot_city_dots(int colour) {
    flush_keyboard();
    mouse_cursor(0);
    if (dots_stale) {
        // Read every colour before any dot is drawn, so that two cities on
        // one pixel both remember the map rather than the other's dot.
        for (int i = 0; i < city_count; i++) {
            CityRecord& c = city_entry(i);
            c.map_point = position_to_pixel(c.latitude, c.longitude);
            int under = dot_pixel(c.map_point);
            if (under != CITY_DOT_COLOUR && under >= 0) c.dot_under_colour = (int16_t)under;
        }
        if (colour == CITY_DOT_COLOUR)
            for (int i = 0; i < city_count; i++) set_dot_pixel(city_entry(i).map_point, CITY_DOT_COLOUR);
        dots_stale = 0;
        vga_set_color(colour);
        mouse_cursor(1);
        flush_keyboard();
        return;
    }
    for (int i = 0; i < city_count; i++) {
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
