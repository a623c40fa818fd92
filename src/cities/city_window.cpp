/*
 * Draws the five-line city window at the lower left and moves the 3x3 current-city marker over the
 * map. Map pixels go through map_pixel and its bare variants, so a square under the shown window
 * is read from and written into the image saved beneath the window, and a marker's image is taken
 * and put back beneath any cover. The marker keeps the nine bare-map pixels it hides in
 * marker.under. Placing it first lifts nearby Home and End markers so that every saved image holds
 * map only, then lays those markers again and fills the new square on top. The window's lines are
 * named from selection_state.window_city, wrapped round the city table, and city_window's flags
 * record how the window was last drawn.
 */
#include "cities/city_window.h"

#include <cstdlib>
#include <cstring>

#include "state/city_table.h"
#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "map/world_map.h"
#include "ui/colours.h"
#include "ui/input_waits.h"
#include "ui/map_covers.h"
#include "ui/save_under.h"
#include "cities/home_end_markers.h"
#include "map/antipode_cross.h"
#include "state/overlays.h"
#include "state/selection.h"

// Starts zeroed: busy 0, nothing dirty, map not held, no read-out up; reset_city_window returns it
// to this.
CityWindowState city_window;

int map_pixel(int x, int y) {
    // When (x, y) falls in the image saved under the shown window, the kept byte there is the map;
    // anywhere else the screen is read.
    if (uint8_t* kept = map_kept_under_window(x, y)) return *kept;
    return vga_get_pixel(x, y);
}

// Mirror of map_pixel: a write under the shown window changes only the saved image, so the window
// on screen is left as drawn.
void set_map_pixel(int x, int y, int colour) {
    if (uint8_t* kept = map_kept_under_window(x, y)) {
        *kept = (uint8_t)colour;
        return;
    }
    vga_set_color(colour);
    vga_set_pixel(x, y);
}

void reset_city_window() { city_window = CityWindowState{}; }

void fill_map_3x3(int x, int y, int colour) {
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) set_map_pixel(x + dx, y + dy, colour);
}

// A pixel under a cover reports the map colour kept beneath it (a non-negative value); otherwise
// it is the ordinary map pixel.
int bare_map_pixel(int x, int y) {
    int under = map_under_covers(x, y);
    return under >= 0 ? under : map_pixel(x, y);
}

// put_under_covers stores colour beneath any cover at (x, y) and returns what should show there,
// which then goes through set_map_pixel.
void set_bare_map_pixel(int x, int y, int colour) { set_map_pixel(x, y, put_under_covers(x, y, colour)); }

void take_map_3x3(int x, int y, uint8_t* out) {
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) *out++ = (uint8_t)bare_map_pixel(x + dx, y + dy);
}

void put_map_3x3(int x, int y, const uint8_t* in) {
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++) set_bare_map_pixel(x + dx, y + dy, *in++);
}


namespace {

// The current-city marker: where it is and the map under it.
struct CurrentMarker {
    // Bare-map pixels under the square, row by row, as take_map_3x3 writes them.
    uint8_t under[9];
    // x below 0 means the marker has no place on the map.
    int x = -1, y = -1;
    bool up = false;     // filled on the map, not put back
};
CurrentMarker marker;

// The c >= 0 tests keep a missing city (-1) from matching a Home or End index that is negative
// too.
int marker_colour(int c) {
    if (c >= 0 && c == selection_state.home_index) return colours::HOME;
    if (c >= 0 && c == selection_state.end_index) return colours::END;
    return colours::HIGHLIGHT;
}

// Lifts the Home (0) and End (1) markers that touch the 3x3 at (x, y), so
// that the image saved there holds the map only; returns which were lifted.
int lift_end_markers_near(int x, int y) {
    const int index[2] = {selection_state.home_index, selection_state.end_index};
    int lifted = 0;
    // End is put back before Home. Two 3x3 squares touch when their centres are at most 2 pixels
    // apart on both axes; a marker that is not up, or no longer sits on its city's dot, is left
    // alone.
    for (int w = 1; w >= 0; w--) {
        const MapPoint m = marker_position(w);
        if (m.x < 0 || index[w] < 0 || std::abs(m.x - x) > 2 || std::abs(m.y - y) > 2) continue;
        const MapPoint p = city_entry(index[w]).map_point;
        if (p.x != m.x || p.y != m.y) continue;
        put_back_marker(w);
        lifted |= 1 << w;
    }
    return lifted;
}

// The old square is restored from marker.under unless the old current city is Home or End, whose
// square is left as it stands. End markers nearby come off before marker.under is taken, and
// set_marker then takes their images again before the new square is filled, so all of these images
// hold the bare map.
void place_marker(int c, int x, int y) {
    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    bool old_is_end_point = selection_state.current_city >= 0 && (selection_state.current_city == selection_state.home_index || selection_state.current_city == selection_state.end_index);
    if (marker.x >= 0 && !old_is_end_point) put_map_3x3(marker.x, marker.y, marker.under);
    selection_state.current_city = c;
    marker.x = x;
    marker.y = y;
    int lifted = lift_end_markers_near(x, y);
    take_map_3x3(x, y, marker.under);
    if (lifted & 1) set_marker(0, selection_state.home_index);
    if (lifted & 2) set_marker(1, selection_state.end_index);
    fill_map_3x3(x, y, marker_colour(c));
    marker.up = true;
    if (shown) mouse_cursor(1);
}

// Folds any i into 0..count-1, negatives included: with 10 cities, -2 % 10 is -2, plus 10 is 8,
// and 8 % 10 stays 8. count must be above 0.
int wrap_index(int i) {
    int n = city_table.count;
    return ((i % n) + n) % n;
}

struct LineColours {
    int outer, inner, middle;
};

// busy 1 and 2 share outer and inner colours and differ only in the middle; otherwise the middle
// line takes 10 at Home and 11 at End, except in heading or equidistance mode, where it stays 13.
LineColours line_colours(int middle_city, int busy) {
    if (busy == 1) return {12, 1, 2};
    if (busy == 2) return {12, 1, 13};
    int middle = 13;
    if (!modes.heading_mode && !modes.equidist_mode) {
        if (middle_city == selection_state.home_index) middle = 10;
        else if (middle_city == selection_state.end_index) middle = 11;
    }
    return {1, 2, middle};
}

}  // namespace

void draw_city_window(int c) { draw_city_window(c, city_window.busy); }

// Names of cities c-2..c+2, wrapped, go to text rows 20..24 at column 6; with 10 cities and c 0
// they are 8, 9, 0, 1, 2.
void draw_city_window(int c, int busy) {
    if (city_table.count <= 0) return;
    c = wrap_index(c);
    mouse_cursor(0);
    // The cross would otherwise keep window pixels as the map under it.
    if (overlays.antipode_shown) update_antipode_cross(0, 0, 1);
    LineColours colours = line_colours(c, busy);
    vga_set_background(0);
    for (int i = 0; i < 5; i++) {
        int index = wrap_index(c - 2 + i);
        // Table names are fixed-width, so a copy with its own terminator is printed.
        char name[CITY_NAME_LENGTH + 1];
        std::memcpy(name, city_entry(index).name, CITY_NAME_LENGTH);
        name[CITY_NAME_LENGTH] = 0;
        int colour = i == 2 ? colours.middle : (i == 0 || i == 4) ? colours.outer : colours.inner;
        vga_set_text_color(colour);
        vga_set_text_position(20 + i, 6);
        vga_out_text(name);
    }
    city_window.dirty = 1;
    if (busy < 3) mouse_cursor(1);
}

void draw_city_window_frame() {
    mouse_cursor(0);
    if (overlays.antipode_shown) update_antipode_cross(0, 0, 1);
    // With map_held set, the image saved earlier is kept rather than replaced by what the screen
    // shows now.
    if (!city_window.map_held) save_area(&save_unders.map_under_city_window, 34, 297, 140, 389);
    static const struct {
        int colour, inset;
    } outlines[5] = {{13, 0}, {14, 1}, {6, 2}, {2, 3}, {2, 4}};
    for (const auto& o : outlines) {
        vga_set_color(o.colour);
        vga_rectangle(VGA_BORDER, 34 + o.inset, 297 + o.inset, 140 - o.inset, 389 - o.inset);
    }
    // shade along the top and right edges
    vga_set_color(1);
    vga_move_to(37, 300);
    vga_line_to(137, 300);
    vga_line_to(137, 386);
    vga_move_to(38, 301);
    vga_line_to(136, 301);
    vga_line_to(136, 385);
    vga_set_color(0);
    vga_rectangle(VGA_FILL, 39, 302, 135, 384);
    // Drawn while busy still holds its old value; only afterwards, and only when the map was saved
    // here, does busy return to 0.
    draw_city_window(selection_state.window_city);
    if (!city_window.map_held) city_window.busy = 0;
}

int window_line_at(int y) {
    if (y <= 320) return 0;
    if (y <= 336) return 1;
    if (y <= 352) return 2;
    if (y <= 368) return 3;
    return 4;
}

int city_window_click(int x, int y) {
    if (city_table.count <= 0) return -1;
    selection_state.window_city = wrap_index(selection_state.window_city - 2 + window_line_at(y));
    flush_keyboard();
    draw_city_window(selection_state.window_city);
    // Row 344 lies in the middle line's band, so the cursor rests on the city now in the middle.
    mouse_set_position(x, 344);
    return selection_state.window_city;
}

void select_window_city(int c) {
    while (c > 499) c -= 500;
    move_current_marker(c);
    if (modes.cities_only && c >= 0 && c < city_table.count) {
        selection_state.window_city = c;
        draw_city_window(c);
    }
    // the row-1 read-out of Backspace belonged to the city left behind:
    // name, coordinates, time and its afternoon form
    if (city_window.time_shown) {
        int shown = mouse_cursor_shown();
        mouse_cursor(0);
        vga_set_color(0);
        // Clears rows 0..15 across to column 503, where the read-out stood.
        vga_rectangle(VGA_FILL, 0, 0, 503, 15);
        if (shown) mouse_cursor(1);
        city_window.time_shown = 0;
    }
}

void move_current_marker(int c) {
    while (c > 499) c -= 500;
    // Indices from count up to count+POINT_ENTRIES-1 are point entries after the cities; anything
    // outside that range removes the marker.
    if (c < 0 || c >= city_table.count + POINT_ENTRIES) {
        forget_current_marker();
        return;
    }
    const MapPoint& p = city_entry(c).map_point;
    place_marker(c, p.x, p.y);
}

void move_current_marker_to_point(int x, int y) {
    // The marker is recorded under the pick-point entry but drawn at (x, y), not at that entry's
    // map_point.
    place_marker(city_table.count + PICK_POINT_OFFSET, x, y);
}

void put_back_current_marker() {
    if (marker.x < 0) return;
    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    put_map_3x3(marker.x, marker.y, marker.under);
    // The position is kept, so fill_current_marker can show the square again over the same image.
    marker.up = false;
    if (shown) mouse_cursor(1);
}

void fill_current_marker() {
    // Fills again without retaking the image, so marker.under still holds what was there when it
    // was last taken.
    if (marker.x < 0) return;
    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    fill_map_3x3(marker.x, marker.y, marker_colour(selection_state.current_city));
    marker.up = true;
    if (shown) mouse_cursor(1);
}

void settle_current_marker(int x1, int y1, int x2, int y2) {
    // Acts only when the square x-1..x+1, y-1..y+1 meets the rectangle, restoring whichever state
    // up records.
    if (marker.x < 0 || marker.x + 1 < x1 || marker.x - 1 > x2 || marker.y + 1 < y1 || marker.y - 1 > y2) return;
    if (marker.up) fill_current_marker();
    else put_back_current_marker();
}

void forget_current_marker() {
    put_back_current_marker();
    // With x at -1, later put-backs, fills and settles do nothing until the marker is placed
    // again.
    marker.x = marker.y = -1;
    selection_state.current_city = -1;
}

void retake_current_marker_at(int x, int y) {
    // Only a marker centred exactly at (x, y) is retaken; its image comes from the map as it
    // stands now, for example after an end marker was lifted from under it.
    if (marker.x != x || marker.y != y) return;
    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    take_map_3x3(x, y, marker.under);
    fill_map_3x3(x, y, marker_colour(selection_state.current_city));
    marker.up = true;
    if (shown) mouse_cursor(1);
}
