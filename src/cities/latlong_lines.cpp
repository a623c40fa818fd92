// Lines of constant latitude and longitude through the current city, with
// the opposite meridian and a dash at the antipode.
#include <cstdint>
#include <cstdlib>

#include "state/city_table.h"
#include "cities/city_dots.h"
#include "cities/city_window.h"
#include "state/modes.h"
#include "frame/platform/vga.h"
#include "ui/screen_layout.h"
#include "geo/projection.h"
#include "cities/latlong_lines.h"
#include "map/overlays.h"
#include "map/palette_scheme.h"
#include "map/scale_bar.h"
#include "map/world_map.h"
#include "ui/colours.h"
#include "ui/input_waits.h"
#include "ui/map_covers.h"
#include "ui/save_under.h"
#include "state/overlays.h"
#include "state/selection.h"

namespace {

constexpr int MERIDIAN_TOP = 106;
constexpr int MERIDIAN_ROWS = 270;   // rows 106..375
constexpr int PARALLEL_LEFT = 51;
constexpr int PARALLEL_COLUMNS = 540;   // columns 51..590
constexpr int DASH_PIXELS = 10;

struct LatLongLines {
    int x = -1, y = -1;   // the city's pixel
    int opposite_x = -1;
    int dash_y = -1;
    int city_index = -1;
    uint8_t meridian[MERIDIAN_ROWS];
    uint8_t opposite[MERIDIAN_ROWS];
    uint8_t dash[DASH_PIXELS];
    uint8_t parallel[PARALLEL_COLUMNS];
    uint8_t city_pixel = 0;
    uint8_t under_marker[9];   // the 3x3 under the marker drawn last
    int marker_colour = 0;
};
LatLongLines lines;

int opposite_column(int x) { return x + 270 > 590 ? x - 270 : x + 270; }

int dash_column(int centre, int i) {
    int offset = i < 5 ? i - 5 : i - 4;   // -5..-1, 1..5
    int x = centre + offset;
    if (x < MAP_LEFT) x += MAP_WIDTH;
    if (x > MAP_RIGHT) x -= MAP_WIDTH;
    return x;
}

void plot(int x, int y, int colour) {
    vga_set_color(colour);
    vga_set_pixel(x, y);
}

// The first colour the lines saved at (x, y): the map under them all.
uint8_t* kept_under_lines(int x, int y) {
    if (!overlays.latlong_shown) return nullptr;
    if (x == lines.x && y == lines.y) return &lines.city_pixel;
    if (x == lines.x && y >= MERIDIAN_TOP && y < MERIDIAN_TOP + MERIDIAN_ROWS) return &lines.meridian[y - MERIDIAN_TOP];
    if (x == lines.opposite_x && y >= MERIDIAN_TOP && y < MERIDIAN_TOP + MERIDIAN_ROWS) return &lines.opposite[y - MERIDIAN_TOP];
    if (y == lines.dash_y)
        for (int i = 0; i < DASH_PIXELS; i++)
            if (dash_column(lines.opposite_x, i) == x) return &lines.dash[i];
    if (y == lines.y && x >= PARALLEL_LEFT && x < PARALLEL_LEFT + PARALLEL_COLUMNS) return &lines.parallel[x - PARALLEL_LEFT];
    if (std::abs(x - lines.x) <= 1 && std::abs(y - lines.y) <= 1) return &lines.under_marker[(y - lines.y + 1) * 3 + (x - lines.x + 1)];
    return nullptr;
}

// Puts a saved colour back: under a cover drawn later, into its image.
void unplot(int x, int y, int colour) { put_back_under_cover(COVER_LATLONG_LINES, x, y, colour); }

// What each part of the lines shows over a colour: row i of a meridian,
// the dash, column i of the parallel. City dots, ice and some land show
// through.
int meridian_over(int i, int y, int under) {
    bool odd = (i & 1) == 0;   // the first row is step 1
    if (odd) return under == colours::LAND || under == colours::ICE || under == colours::CITY_DOT ? under : colours::LATLONG_LINES;
    bool spared = (under == colours::ICE || under == colours::CITY_DOT) && y >= 130 && y <= 335;
    return spared ? under : colours::BACKGROUND;
}

int dash_over(int under) { return under == colours::CITY_DOT || under == 15 ? under : colours::LATLONG_LINES; }

int parallel_over(int i, int under) {
    if ((i & 1) == 0) return colours::LATLONG_LINES;
    return under == colours::ICE || under == colours::CITY_DOT ? under : colours::BACKGROUND;
}

void draw_meridian(int x, uint8_t* saved) {
    for (int i = 0; i < MERIDIAN_ROWS; i++) {
        int y = MERIDIAN_TOP + i;
        int under = vga_get_pixel(x, y);
        saved[i] = (uint8_t)under;
        int shown = meridian_over(i, y, under);
        if (shown != under) plot(x, y, shown);
    }
}

void draw_dash(int centre, int y) {
    for (int i = 0; i < DASH_PIXELS; i++) {
        int x = dash_column(centre, i);
        int under = vga_get_pixel(x, y);
        lines.dash[i] = (uint8_t)under;
        int shown = dash_over(under);
        if (shown != under) plot(x, y, shown);
    }
}

void draw_parallel(int y) {
    for (int i = 0; i < PARALLEL_COLUMNS; i++) {
        int x = PARALLEL_LEFT + i;
        int under = vga_get_pixel(x, y);
        lines.parallel[i] = (uint8_t)under;
        int shown = parallel_over(i, under);
        if (shown != under) plot(x, y, shown);
    }
}

// What the lines show at (x, y) over the map colour under them, their parts
// taken in the order they are drawn.
int shown_over_lines(int x, int y, int under) {
    int c = under;
    bool meridian_rows = y >= MERIDIAN_TOP && y < MERIDIAN_TOP + MERIDIAN_ROWS;
    if (meridian_rows && (x == lines.x || x == lines.opposite_x)) c = meridian_over(y - MERIDIAN_TOP, y, c);
    if (y == lines.dash_y)
        for (int i = 0; i < DASH_PIXELS; i++)
            if (dash_column(lines.opposite_x, i) == x) c = dash_over(c);
    if (y == lines.y && x >= PARALLEL_LEFT && x < PARALLEL_LEFT + PARALLEL_COLUMNS) c = parallel_over(x - PARALLEL_LEFT, c);
    if (std::abs(x - lines.x) <= 1 && std::abs(y - lines.y) <= 1) c = lines.marker_colour;
    return c;
}

// Undone last to first, so that a pixel covered twice gets the map back.
void erase_lines() {
    for (int i = 8; i >= 0; i--) unplot(lines.x - 1 + i % 3, lines.y - 1 + i / 3, lines.under_marker[i]);
    for (int i = PARALLEL_COLUMNS - 1; i >= 0; i--) unplot(PARALLEL_LEFT + i, lines.y, lines.parallel[i]);
    for (int i = DASH_PIXELS - 1; i >= 0; i--) unplot(dash_column(lines.opposite_x, i), lines.dash_y, lines.dash[i]);
    for (int i = MERIDIAN_ROWS - 1; i >= 0; i--) unplot(lines.opposite_x, MERIDIAN_TOP + i, lines.opposite[i]);
    for (int i = MERIDIAN_ROWS - 1; i >= 0; i--) unplot(lines.x, MERIDIAN_TOP + i, lines.meridian[i]);
    unplot(lines.x, lines.y, lines.city_pixel);
}

// The meridian, the parallel, the opposite meridian or the antipode's dash
// (which wraps round the map's edge) reaches under the window.
bool window_in_the_way(int x, int y) {
    int opposite = opposite_column(x);
    bool crosses = x < 140 || y > 297 || opposite - DASH_PIXELS / 2 <= 140 || opposite + DASH_PIXELS / 2 > MAP_RIGHT;
    return crosses && modes.cities_only && save_unders.map_under_city_window.saved;
}

int marker_colour(int index) {
    if (index >= 0 && index == selection_state.home_index) return 10;
    if (index >= 0 && index == selection_state.end_index) return 11;
    return 13;
}

// The city or point the lines go through; -1 when there is none.
int lines_city() {
    if (modes.cities_only) {
        int c = selection_state.current_city >= 0 ? selection_state.current_city : selection_state.window_city;
        return c >= 0 && c < city_table.count ? c : -1;
    }
    int point = city_table.count + PICK_POINT_OFFSET;
    const MapPoint& p = city_entry(point).map_point;
    return on_map(p.x, p.y) ? point : -1;
}

}  // namespace

void show_latlong_lines(int, int) {
    int x, y;
    if (overlays.latlong_shown) {
        x = lines.x;
        y = lines.y;
    } else {
        int c = lines_city();
        if (c < 0) return;
        x = city_entry(c).map_point.x;
        y = city_entry(c).map_point.y;
        if (!on_map(x, y)) return;
        lines.city_index = c;
    }
    mouse_cursor(0);
    bool window = window_in_the_way(x, y);
    if (window) restore_area(&save_unders.map_under_city_window, 34, 297);

    if (!overlays.latlong_shown) {
        lift_scale_bar();
        lines.x = x;
        lines.y = y;
        lines.opposite_x = opposite_column(x);
        lines.dash_y = 480 - y;
        lines.city_pixel = (uint8_t)vga_get_pixel(x, y);
        draw_meridian(x, lines.meridian);
        draw_meridian(lines.opposite_x, lines.opposite);
        if (overlays.grid_on) {
            set_palette_entry(colours::GRID, vga_rgb(0, 0, 0));
            set_palette_entry(17, vga_rgb(0, 0, 0));
        }
        draw_dash(lines.opposite_x, lines.dash_y);
        draw_parallel(y);
        for (int i = 0; i < 9; i++) lines.under_marker[i] = (uint8_t)vga_get_pixel(x - 1 + i % 3, y - 1 + i / 3);
        lines.marker_colour = marker_colour(lines.city_index);
        vga_set_color(lines.marker_colour);
        vga_rectangle(VGA_FILL, x - 1, y - 1, x + 1, y + 1);
        overlays.latlong_shown = 1;
        cover_drawn(COVER_LATLONG_LINES, kept_under_lines, shown_over_lines);
        lay_scale_bar();
        draw_latlong_icon(2);
    } else {
        erase_lines();
        cover_removed(COVER_LATLONG_LINES);
        if (overlays.grid_on) {
            set_palette_entry(colours::GRID, vga_rgb(20, 20, 20));
            set_palette_entry(17, vga_rgb(20, 20, 20));
        }
        overlays.latlong_shown = 0;
        draw_latlong_icon(modes.cities_only ? 1 : 0);
    }

    if (window) {
        draw_city_window_frame();
        draw_city_window(selection_state.window_city);
    }
    // dots and the marker switched while the lines were up
    if (!overlays.latlong_shown) settle_map_marks(MAP_LEFT, MAP_TOP, MAP_RIGHT, MAP_BOTTOM);
    mouse_cursor(1);
    wait_keys_released();
    wait_mouse_released(0);
}

void forget_latlong_lines() {
    if (!overlays.latlong_shown) return;
    overlays.latlong_shown = 0;
    cover_removed(COVER_LATLONG_LINES);
    if (overlays.grid_on) {
        set_palette_entry(colours::GRID, vga_rgb(20, 20, 20));
        set_palette_entry(17, vga_rgb(20, 20, 20));
    }
}
