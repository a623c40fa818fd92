// EquiDist: the circle of all points at a chosen distance from a centre.
#include <cmath>
#include <cstdlib>

#include "state/city_table.h"
#include "cities/city_window.h"
#include "state/modes.h"
#include "frame/platform/vga.h"
#include "geo/great_circle.h"
#include "paths/path_drawing.h"
#include "paths/path_tracer.h"
#include "geo/projection.h"
#include "geo/units.h"
#include "map/overlays.h"
#include "map/world_map.h"
#include "ui/erase_save.h"
#include "ui/input_waits.h"
#include "ui/prompt_line.h"
#include "ui/save_under.h"
#include "cities/home_end_markers.h"
#include "state/overlays.h"
#include "state/selection.h"

namespace {

// Draws one circle pixel and records the colour it covered, for restoring later. Pixels already in
// the circle colour, or beyond MAX_PATH_PIXELS, are drawn but not recorded.
void circle_pixel(int x, int y) {
    int under = vga_get_pixel(x, y);
    // A negative read skips the pixel entirely.
    if (under < 0) return;
    if (under != CIRCLE_COLOUR && path_data.path_pixel_count < MAX_PATH_PIXELS)
        path_data.path_pixels[path_data.path_pixel_count++] = PathPixel{(int16_t)x, (int16_t)y, (uint8_t)under};
    vga_set_color(CIRCLE_COLOUR);
    vga_set_pixel(x, y);
}

// Joins the previous column of one side to the new one along the new row.
void join(int* previous, int column, int row) {
    // A jump of more than 150 columns is a wrap across the map's side, so only the new point is
    // drawn rather than a line across the map.
    if (std::abs(column - *previous) > 150) {
        circle_pixel(column, row);
    } else {
        int step = column >= *previous ? 1 : -1;
        for (int x = *previous;; x += step) {
            circle_pixel(x, row);
            if (x == column) break;
        }
    }
    *previous = column;
}

void clear_bottom(int y1) {
    vga_set_color(0);
    vga_rectangle(VGA_FILL, 0, y1, 639, 479);
}

}  // namespace

void trace_equidistant_circle(int centre, long miles) {
    const CityRecord& c = city_entry(centre);
    double theta0, phi0;
    pixel_to_spherical(c.map_point.x, c.map_point.y, &theta0, &phi0);
    // Angular radius in radians: the distance in miles over the sphere's radius.
    double delta = miles / SPHERE_RADIUS_MILES;
    // Longer radii get finer angle steps: 4 degrees up to 1200 miles, 2 up to 3000, and 1 beyond.
    int step = 4, steps = 45;
    if (miles > 1200) step = 2, steps = 90;
    if (miles > 3000) step = 1, steps = 180;
    int xc = MAP_CENTRE_X + (int)(PIXELS_PER_DEGREE * c.longitude);
    int west_previous = xc, east_previous = xc;
    double previous_q = 0;
    for (int k = 0; k <= steps; k++) {
        // Each bearing gives a row and an offset dphi, which is mirrored to both the west and the
        // east side of the centre column xc.
        double a = (k + 1) * step / CIRCLE_DEGREES_PER_RADIAN;
        double theta, dphi;
        // previous_q carries circle_point's state from one step to the next and starts at 0 for
        // each circle.
        circle_point(theta0, delta, a, &previous_q, &theta, &dphi);
        int dx = (int)(dphi * CIRCLE_DEGREES_PER_RADIAN * PIXELS_PER_DEGREE);
        int row = (int)(theta * CIRCLE_DEGREES_PER_RADIAN * PIXELS_PER_DEGREE + MAP_TOP);
        if (row > MAP_BOTTOM) row = MAP_BOTTOM;
        // both sides wrap across either edge of the map
        int west = wrap_column(xc - dx), east = wrap_column(xc + dx);
        join(&west_previous, west, row);
        join(&east_previous, east, row);
    }
}

void draw_equidistant_circle(int centre, int radius) {
    // A kilometre radius is converted to whole miles first.
    long miles = modes.distance_unit == 2 ? kilometres_to_whole_miles(radius) : radius;
    path_data.last_path.distance = 0;
    overlays.path_drawn = 0;
    path_data.path_pixel_count = 0;
    mouse_cursor(0);
    clear_bottom(464);
    if (modes.cities_only && save_unders.map_under_city_window.saved) restore_area(&save_unders.map_under_city_window, 34, 297);
    trace_equidistant_circle(centre, miles);
    mouse_cursor(1);
    show_distance((double)miles);
    show_prompt_line(PROMPT_RADIUS_CHOOSER);
    int save = erase_save_chooser(CHOOSER_AFTER_CIRCLE);
    mouse_cursor(0);
    for (int i = 0; i < path_data.path_pixel_count; i++) {
        const PathPixel& p = path_data.path_pixels[i];
        // If the circle is kept, each of its pixels becomes colour 6, or 2 where it covered 6.
        // Otherwise the covered colour returns.
        vga_set_color(save ? (p.under == 6 ? 2 : 6) : p.under);
        vga_set_pixel(p.x, p.y);
    }
    put_back_marker(0);
    // A kept circle marks its centre with a 5-pixel plus in colour 6 and sets map_debris.
    if (save) {
        overlays.map_debris = 1;
        const MapPoint m = city_entry(centre).map_point;
        vga_set_color(6);
        vga_move_to(m.x - 2, m.y);
        vga_line_to(m.x + 2, m.y);
        vga_move_to(m.x, m.y - 2);
        vga_line_to(m.x, m.y + 2);
    }
    clear_bottom(465);
    mouse_cursor(1);
    // When the circle is not kept, the text at column 72 of rows 2 to 4 is blanked.
    if (!save) {
        mouse_cursor(0);
        vga_set_text_color(0);
        for (int row = 2; row <= 4; row++) {
            vga_set_text_position(row, 72);
            vga_out_text("      ");
        }
        mouse_cursor(1);
    }
    if (modes.cities_only) {
        draw_city_window_frame();
        draw_city_window(selection_state.window_city);
    }
    show_prompt_line(PROMPT_RESTING);
    forget_home_end();
    selection_state.last_home_shown = selection_state.last_end_shown = -1;
    path_data.path_pixel_count = 0;
}
