#include "cities/city_dots.h"

#include "cities/city_table.h"
#include "frame/platform/vga.h"
#include "ui/input_waits.h"

void plot_city_dots(int colour) {
    vga_set_color(colour);
    flush_keyboard();
    mouse_cursor(0);
    if (dots_stale) {
        // Read every colour before any dot is drawn, so that two cities on
        // one pixel both remember the map rather than the other's dot.
        for (int i = 0; i < city_count; i++) {
            CityRecord& c = city_entry(i);
            c.map_point = position_to_pixel(c.latitude, c.longitude);
            int under = vga_get_pixel(c.map_point.x, c.map_point.y);
            if (under != CITY_DOT_COLOUR && under >= 0) c.dot_under_colour = (int16_t)under;
        }
        if (colour == CITY_DOT_COLOUR)
            for (int i = 0; i < city_count; i++)
                vga_set_pixel(city_entry(i).map_point.x, city_entry(i).map_point.y);
        dots_stale = 0;
        mouse_cursor(1);
        flush_keyboard();
        return;
    }
    for (int i = 0; i < city_count; i++) {
        const CityRecord& c = city_entry(i);
        vga_set_color(colour == CITY_DOT_COLOUR ? colour : c.dot_under_colour);
        vga_set_pixel(c.map_point.x, c.map_point.y);
    }
    mouse_cursor(1);
}
