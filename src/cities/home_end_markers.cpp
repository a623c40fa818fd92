// The Home and End markers on the map: what each covers, and the order they
// come off in.
#include "cities/home_end_markers.h"

#include <cstring>

#include "cities/city_window.h"
#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "map/overlays.h"
#include "state/city_table.h"
#include "state/modes.h"
#include "ui/colours.h"
#include "ui/input_waits.h"
#include "state/overlays.h"
#include "state/selection.h"

namespace {

struct Marker {
    int x = -1, y = -1;
    uint8_t under[9];
};
struct EndMarkers {
    Marker markers[2];          // Home, End
    int later_end = 1;          // the end (0 Home, 1 End) marked last
    uint8_t pick_under[9];      // the 3x3 at the picked point before it was marked
    int pick_x = -1, pick_y = -1;
};
EndMarkers ends;

}  // namespace

void fill_marker(int x, int y, int colour) { fill_map_3x3(x, y, colour); }

// The map under the picked point, without the current-city marker that may
// cover it (the Home and End markers put this image back later).
void save_pick_area(int x, int y) {
    put_back_current_marker();
    take_map_3x3(x, y, ends.pick_under);
    fill_current_marker();
    ends.pick_x = x;
    ends.pick_y = y;
}

void put_back_marker(int which) {
    Marker& m = ends.markers[which];
    if (m.x < 0) return;
    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    put_map_3x3(m.x, m.y, m.under);
    m.x = m.y = -1;
    if (shown) mouse_cursor(1);
}

void put_back_home_end_markers() {
    put_back_marker(1);
    put_back_marker(0);
}

void put_back_path_ends() {
    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    MapPoint covered[2] = {marker_position(0), marker_position(1)};
    const int order[2] = {ends.later_end, 1 - ends.later_end};
    for (int which : order) {
        remove_city_label(which == 0 ? LABEL_HOME : LABEL_END);
        put_back_marker(which);
    }
    // the current-city marker under an end is taken again from the map now bare
    for (const MapPoint& p : covered)
        if (p.x >= 0) retake_current_marker_at(p.x, p.y);
    if (shown) mouse_cursor(1);
}

MapPoint marker_position(int which) { return MapPoint{(int16_t)ends.markers[which].x, (int16_t)ends.markers[which].y}; }

void set_marker(int which, int index) {
    const MapPoint p = city_entry(index).map_point;
    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    if (ends.markers[which].x >= 0 && (ends.markers[which].x != p.x || ends.markers[which].y != p.y)) put_back_marker(which);
    Marker& m = ends.markers[which];
    if (ends.pick_x == p.x && ends.pick_y == p.y) memcpy(m.under, ends.pick_under, sizeof m.under);
    else if (m.x < 0) take_map_3x3(p.x, p.y, m.under);
    m.x = p.x;
    m.y = p.y;
    // Pt/Heading and EquiDist have no Home colour: the point keeps the pick's.
    fill_marker(p.x, p.y, which == 1 ? colours::END : modes.heading_mode || modes.equidist_mode ? colours::HIGHLIGHT : colours::HOME);
    ends.later_end = which;
    if (shown) mouse_cursor(1);
}

void reset_home_end_markers() {
    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    put_back_home_end_markers();
    forget_home_end();
    selection_state.last_home_shown = selection_state.last_end_shown = -1;
    if (shown) mouse_cursor(1);
}
