/*
 * Turns a press on the map, on the surface, or in the city window into a selection code, and
 * commits Home and End. select_city_point finds the nearest dot, select_window_point takes a
 * window city, and select_surface_point builds a point record in spare slots past the table's
 * cities. City picks go through pick_city, and surface picks through its own steps. Each then
 * takes the heading dial, Equidist, or the Home/End chooser, and the result is encoded with the
 * selection helpers. commit_point later decodes such a code and sets Home or End or draws a
 * circle. selection_state carries the last press, the search cursor and the Home/End indices
 * between these calls.
 */
#include "app/point_selection.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cities/city_status.h"
#include "state/city_table.h"
#include "cities/city_window.h"
#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "ui/screen_layout.h"
#include "paths/coordinate_readout.h"
#include "paths/path_tracer.h"
#include "paths/gmt_clock.h"
#include "map/overlays.h"
#include "ui/colours.h"
#include "ui/delays.h"
#include "ui/input_waits.h"
#include "cities/home_end_markers.h"
#include "state/controls.h"
#include "state/overlays.h"
#include "state/selection.h"

// Table indices must stay below SELECTION_HOME so the selection codes can be told apart.
static_assert(CITY_TABLE_SIZE <= SELECTION_HOME, "a table index must stay below the Home code");

namespace {




// Writes the local time of a zone at the current GMT; returns it, so that
// the GMT setter can step what is shown.
int write_time(int row, int colour, int zone_time) {
    // The local time is written as four zero-padded digits; for example, 930 is written as "0930".
    int t = local_time(zone_time);
    char text[8];
    snprintf(text, sizeof text, "%04d", t);
    mouse_cursor(0);
    vga_set_text_color(colour);
    vga_set_text_position(row, 52);
    vga_out_text(text);
    mouse_cursor(1);
    return t;
}

void clear_text(int row, int column, int blanks) {
    char text[32];
    // blanks spaces followed by the terminator.
    memset(text, ' ', (size_t)blanks);
    text[blanks] = 0;
    mouse_cursor(0);
    vga_set_text_color(0);
    vga_set_text_position(row, column);
    vga_out_text(text);
    mouse_cursor(1);
}

// Label position from the side of the dot the press was on.
int preferred_label(int index, int x, int y) {
    const CityRecord& c = city_entry(index);
    // A stored place (>0) wins. Otherwise the trailing spaces are trimmed, and the label goes left
    // if the press was left of the dot or if the name would pass x 588. For example, a dot at x
    // 540 with an 8-letter name gives 540+2+48=590, so the label goes left. Results: 1 right, 2
    // right-above, 3 left, 4 left-above.
    if (c.label_place > 0) return c.label_place;
    int n = CITY_NAME_LENGTH;
    while (n > 0 && c.name[n - 1] == ' ') n--;
    bool left = x < c.map_point.x || c.map_point.x + 2 + 6 * n > 588;
    bool above = y < c.map_point.y;
    return (left ? 3 : 1) + (above ? 1 : 0);
}

void refresh_home_end_readouts() {
    if (selection_state.home_index >= 0) show_point_coordinates(selection_state.home_index, COORDS_HOME);
    if (selection_state.end_index >= 0) show_point_coordinates(selection_state.end_index, COORDS_END);
}

// Steps 3-7 of a city pick: e was found at the press (x, y).
int pick_city(int e, int x, int y, bool from_map) {
    // Picking the current Home or End first unsets it: its marker and label go, and its indices
    // become -1.
    if (e == selection_state.home_index) {
        put_back_marker(0);
        remove_city_label(LABEL_HOME);
        selection_state.home_index = selection_state.last_home_shown = -1;
    }
    if (e == selection_state.end_index) {
        put_back_marker(1);
        remove_city_label(LABEL_END);
        selection_state.end_index = selection_state.last_end_shown = -1;
    }
    const CityRecord& c = city_entry(e);
    mouse_cursor(0);
    // The area under the dot is saved before the highlight marker covers it.
    save_pick_area(c.map_point.x, c.map_point.y);
    mouse_cursor(1);
    select_window_city(e);
    show_city_time(e);
    mouse_cursor(0);
    fill_marker(c.map_point.x, c.map_point.y, colours::HIGHLIGHT);
    mouse_cursor(1);
    remove_city_label(LABEL_THIRD);
    // With names on, the chosen place is stored in the record, so preferred_label reuses it later.
    int place = place_city_label_in(LABEL_THIRD, e, preferred_label(e, x, y), 14, overlays.names_shown != 0);
    selection_state.third_label_place = place;
    if (overlays.names_shown) city_entry(e).label_place = (int16_t)place;
    if (!modes.equidist_mode && !modes.heading_mode) show_city_note(1, e);

    // Heading mode runs the dial; a negative result means no selection.
    if (modes.heading_mode) {
        show_point_coordinates(e, COORDS_UNDER_CURSOR);
        int r = heading_dial(e, x, y);
        // with names off the pick's label goes before the circle is drawn
        if (!overlays.names_shown) remove_city_label(LABEL_THIRD);
        if (r < 0) return SELECTION_NONE;
        return r;
    }
    // Equidist mode returns e itself, which commit_point's Equidist branch takes.
    if (modes.equidist_mode) return e;

    // A choice of -1 means neither end was chosen. Only then, with names on, the pick's name stays
    // on the map.
    int choice = home_end_chooser(e, x, y);
    if (!overlays.names_shown || choice != -1) {
        remove_city_label(LABEL_THIRD);
    } else {
        write_third_label(e);
    }
    show_city_note(0, e);
    // The Home and End read-outs are refreshed, except in MultiPath, where the journey total is
    // shown instead.
    if (selection_state.home_index >= 0 && !modes.multipath_mode) refresh_home_end_readouts();
    else if (modes.multipath_mode) show_journey_total();
    // Blanks row 1 at columns 1..23 and 52..65.
    clear_text(1, 1, 23);
    clear_text(1, 52, 14);
    if (choice < 0 && modes.cities_only) draw_city_window(e);
    working_mouse_ranges();
    if (from_map) mouse_set_position(x, y);
    // The choice is encoded with e into the selection code returned.
    return selection_of_choice(e, choice);
}

// Coordinates, local time and name of a cancelled Home (0) or End (1).
void clear_end_readouts(int which) {
    // Home's read-outs are at y 32..47, End's at y 48..63.
    int top = which == 0 ? 32 : 48;
    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    vga_set_color(0);
    vga_rectangle(VGA_FILL, 184, top, 330, top + 15);
    vga_rectangle(VGA_FILL, 408, top, 503, top + 15);
    (which == 0 ? selection_state.home_time : selection_state.end_time) = -1;
    draw_home_end_names();
    if (shown) mouse_cursor(1);
}

// Table entry e becomes the Home (0) or End (1): marker, label, read-outs.
// The map under the last label goes back first, also when the same city is
// chosen again.
void set_path_end(int which, int e) {
    remove_city_label(which ? LABEL_END : LABEL_HOME);
    (which ? selection_state.end_index : selection_state.home_index) = e;
    (which ? selection_state.last_end_shown : selection_state.last_home_shown) = e;
    set_marker(which, e);
    int colour = which ? colours::END : colours::HOME;
    // Only real table cities (e < count) get a label. Points in the slots past count get a marker,
    // coordinates and a time, but no label.
    if (e < city_table.count) place_city_label(e, preferred_label(e, selection_state.last_press_x, selection_state.last_press_y), colour);
    show_point_coordinates(e, which ? COORDS_END : COORDS_HOME);
    (which ? selection_state.end_time : selection_state.home_time) = write_time(which ? 4 : 3, colour, city_entry(e).zone_time);
}

void copy_point(int from, int to) {
    CityRecord& t = city_entry(to);
    // The whole record is copied, name and map point included.
    t = city_entry(from);
}

}  // namespace

// A name written with names on stays on the map.
void write_third_label(int index) {
    // The name is written in colour 6 and kept on the map.
    recolour_third_label(index, 6);
    keep_city_label(LABEL_THIRD);
}

void recolour_third_label(int index, int colour) {
    remove_city_label(LABEL_THIRD);
    // The label's previous place is reused.
    selection_state.third_label_place = place_city_label_in(LABEL_THIRD, index, selection_state.third_label_place, colour, overlays.names_shown != 0);
}


void commit_point(int code) {
    // End is tested before Home. Any other code reaches the Equidist branch only when it is a
    // chosen selection.
    const int e = selection_index(code);
    if (selects_end(code)) {
        set_path_end(1, e);
    } else if (selects_home(code)) {
        set_path_end(0, e);
    } else if (selection_chosen(code) && modes.equidist_mode) {
        // The radius panel opens at the last press; only a positive radius draws a circle.
        int radius = radius_panel(e, selection_state.last_press_x, selection_state.last_press_y);
        if (!overlays.names_shown) remove_city_label(LABEL_THIRD);
        if (radius > 0) draw_equidistant_circle(e, radius);
        return;
    } else {
        return;
    }
    // The names are redrawn only after an end is set.
    draw_home_end_names();
}

int select_city_point(int x, int y, int) {
    // Presses outside y 102..378 select nothing and restart the search.
    if (y < 102 || y >= 379) {
        selection_state.search_cursor = -1;
        return SELECTION_NONE;
    }
    // A press within one pixel of the last press continues the search after the last city found,
    // so repeated presses cycle through nearby dots. A move of two or more pixels starts from the
    // beginning.
    if (std::abs(x - selection_state.last_press_x) >= 2 || std::abs(y - selection_state.last_press_y) >= 2) selection_state.search_cursor = -1;
    // Only dots within a Manhattan distance of 8 count, and the strict < keeps the lowest index
    // among ties. For example, a dot at (100,200) and a press at (103,204) give d=7, which is
    // taken.
    int best = -1, best_d = 9;
    for (int i = selection_state.search_cursor + 1; i < city_table.count; i++) {
        const MapPoint p = city_entry(i).map_point;
        int d = std::abs(p.x - x) + std::abs(p.y - y);
        if (d < best_d) {
            best_d = d;
            best = i;
        }
    }
    selection_state.search_cursor = best;
    selection_state.last_press_x = x;
    selection_state.last_press_y = y;
    // With no dot found, the cursor is -1 so the next press starts over. A press off the map's x
    // 50..590, or within 10 of the current city, gives nothing. Otherwise the mode box outline at
    // x 392..486 flashes colour 11 until the button is released.
    if (best < 0) {
        if (x < 50 || x >= 591) return SELECTION_NONE;
        if (selection_state.current_city >= 0) {
            const MapPoint p = city_entry(selection_state.current_city).map_point;
            if (std::abs(p.x - x) + std::abs(p.y - y) <= 10) return SELECTION_NONE;
        }
        mouse_cursor(0);
        vga_set_color(11);
        vga_rectangle(VGA_BORDER, 392, 382, 486, 413);
        mouse_cursor(1);
        wait_mouse_released(0);
        mouse_cursor(0);
        vga_set_color(0);
        vga_rectangle(VGA_BORDER, 392, 382, 486, 413);
        mouse_cursor(1);
        return SELECTION_NONE;
    }
    return pick_city(best, x, y, true);
}

int select_window_point(int c, int x) {
    if (c < 0 || c >= city_table.count) return SELECTION_NONE;
    selection_state.last_press_x = x;
    // Window picks use y 344, the window's row, as the press y.
    selection_state.last_press_y = 344;
    return pick_city(c, x, 344, false);
}

// One pixel per tick toward a target, so the user sees where the pick went.
static void pull_mouse(int* x, int* y, int tx, int ty) {
    // The pointer moves diagonally first, then straight. For example, from (45,380) to (50,376) it
    // takes 4 diagonal steps and 1 horizontal step, which is 5 ticks.
    while (*x != tx || *y != ty) {
        if (*x != tx) *x += tx > *x ? 1 : -1;
        if (*y != ty) *y += ty > *y ? 1 : -1;
        mouse_set_position(*x, *y);
        delay_ticks(1);
    }
}

int select_surface_point(int x, int y) {
    // Surface presses count only in y 97..383.
    if (!(96 < y && y <= 383)) return SELECTION_NONE;
    bool outside = !on_map(x, y);
    if (outside) {
        // A press off the map but inside x 41..599 is pulled to the nearest map point, clamped to
        // the map's edges.
        if (x <= 40 || x > 599) return SELECTION_NONE;
        int tx = x < MAP_LEFT ? MAP_LEFT : x > MAP_RIGHT ? MAP_RIGHT : x;
        int ty = y < MAP_TOP ? MAP_TOP : y > MAP_BOTTOM ? MAP_BOTTOM : y;
        pull_mouse(&x, &y, tx, ty);
    }
    selection_state.last_press_x = x;
    selection_state.last_press_y = y;
    double lat, lon;
    pixel_to_degrees(x, y, &lat, &lon);
    // The pick's record lives past the table's cities, at count + PICK_POINT_OFFSET.
    int pick = city_table.count + PICK_POINT_OFFSET;
    CityRecord& p = city_entry(pick);
    set_padded_field(p.name, CITY_NAME_LENGTH, "LandSea");
    p.latitude = (float)lat;
    p.longitude = (float)lon;
    p.zone_time = (int16_t)zone_time_of_longitude(lon);
    p.map_point = MapPoint{(int16_t)x, (int16_t)y};
    p.label_place = 0;
    // A point exactly on a Home or End marker cancels that end.
    for (int which = 0; which < 2; which++) {
        MapPoint m = marker_position(which);
        if (m.x == x && m.y == y) {
            put_back_marker(which);
            if (which == 0) selection_state.home_index = selection_state.last_home_shown = -1;
            else selection_state.end_index = selection_state.last_end_shown = -1;
            clear_end_readouts(which);
        }
    }
    mouse_cursor(0);
    save_pick_area(x, y);
    mouse_cursor(1);
    move_current_marker_to_point(x, y);
    mouse_cursor(0);
    fill_marker(x, y, colours::HIGHLIGHT);
    mouse_cursor(1);
    show_point_coordinates(pick, COORDS_UNDER_CURSOR);
    // The path is traced to the pick only when Home is set and neither Heading nor Equidist mode
    // is on.
    if (!modes.heading_mode && !modes.equidist_mode && selection_state.home_index >= 0) trace_path(pick);

    // Home's point slot; End uses the next slot, home_point+1.
    int home_point = city_table.count + HOME_POINT_OFFSET;
    if (modes.equidist_mode) {
        copy_point(pick, home_point);
        return home_point;
    }
    if (modes.heading_mode) {
        copy_point(pick, home_point);
        if (heading_dial(home_point, x, y) < 0) {
            show_point_coordinates(0, COORDS_CLEAR);
            return SELECTION_NONE;
        }
        CityRecord& h = city_entry(home_point);
        // The map point is rebuilt at 1.5 px per degree: x = 50 + int(270 + 1.5·lon), y = 105 +
        // int(135 − 1.5·lat). For example, lat 0 and lon 0 give (320,240). The added 0.00001 lifts
        // values just below a whole number before truncation.
        h.map_point.x = (int16_t)(50 + (int)(270 + 1.5 * h.longitude + 0.00001));
        h.map_point.y = (int16_t)(105 + (int)(135 - 1.5 * h.latitude + 0.00001));
        return home_point;
    }
    if (outside) {
        delay_ticks(1);
        // For a pulled point, the coordinates are written again after one tick.
        show_point_coordinates(pick, COORDS_UNDER_CURSOR);
    }
    int choice = home_end_chooser(-1, x, y);
    if (modes.multipath_mode) show_journey_total();
    mouse_cursor(0);
    vga_set_color(0);
    // Blanks the top text strip at x 0..400.
    vga_rectangle(VGA_FILL, 0, 0, 400, 15);
    mouse_cursor(1);
    working_mouse_ranges();
    mouse_set_position(x, y);
    // With no choice, the pick slot itself is returned. Choice 0 copies the point to the Home
    // slot; any other choice copies it to the End slot.
    if (choice < 0) return pick;
    if (choice == 0) {
        copy_point(pick, home_point);
        show_point_coordinates(home_point, COORDS_HOME);
        return selection_home(home_point);
    }
    copy_point(pick, home_point + 1);
    show_point_coordinates(home_point + 1, COORDS_END);
    return selection_end(home_point + 1);
}

int take_window_city(int as_end) {
    // Needs cities-only mode and a non-empty table.
    if (!modes.cities_only || city_table.count <= 0) return SELECTION_NONE;
    int c = selection_state.window_city;
    if (modes.heading_mode || modes.equidist_mode) return select_heading_or_radius();
    const MapPoint p = city_entry(c).map_point;
    (as_end ? selection_state.end_click : selection_state.home_click) = p;
    selection_state.last_press_x = p.x;
    selection_state.last_press_y = p.y;
    // Taking the city that is already the other end gives nothing.
    if (c == (as_end ? selection_state.home_index : selection_state.end_index)) return SELECTION_NONE;
    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    save_pick_area(p.x, p.y);
    if (shown) mouse_cursor(1);
    return as_end ? selection_end(c) : selection_home(c);
}

int select_heading_or_radius() {
    // Uses the window city in cities-only mode, otherwise Home.
    int c = modes.cities_only ? selection_state.window_city : selection_state.home_index;
    if (c < 0) return SELECTION_NONE;
    const MapPoint p = city_entry(c).map_point;
    selection_state.last_press_x = p.x;
    selection_state.last_press_y = p.y;
    if (modes.heading_mode) {
        int shown = mouse_cursor_shown();
        mouse_cursor(0);
        save_pick_area(p.x, p.y);
        if (shown) mouse_cursor(1);
        return heading_dial(c, p.x, p.y);
    }
    // Equidist mode returns the index itself.
    if (modes.equidist_mode) return c;
    return SELECTION_NONE;
}
