// Meridian-and-edge routes: paths over a pole, along the Dateline, between
// antipodes. The top and bottom map edges are the poles, so a run along an
// edge is a crossing of the pole.
#include <cmath>
#include <cstdlib>

#include "state/city_table.h"
#include "state/modes.h"
#include "frame/platform/vga.h"
#include "paths/coordinate_readout.h"
#include "geo/great_circle.h"
#include "paths/path_drawing.h"
#include "paths/path_tracer.h"
#include "geo/projection.h"
#include "ui/colours.h"
#include "ui/input_waits.h"
#include "state/selection.h"

// Sets a pixel and records its old colour in path_pixels for restoring. The list is searched,
// newest first, only when the pixel already has the colour. This way a path crossing its own
// pixels keeps the first recorded colour. When the list is full, the pixel is drawn but not
// recorded.
void path_plot_colour(int x, int y, int colour) {
    int under = vga_get_pixel(x, y);
    // A negative read leaves the pixel undrawn.
    if (under < 0) return;
    bool recorded = false;
    if (under == colour) {
        for (int i = path_data.path_pixel_count - 1; i >= 0; i--)
            if (path_data.path_pixels[i].x == x && path_data.path_pixels[i].y == y) {
                recorded = true;
                break;
            }
    }
    if (!recorded && path_data.path_pixel_count < MAX_PATH_PIXELS) {
        path_data.path_pixels[path_data.path_pixel_count++] = PathPixel{(int16_t)x, (int16_t)y, (uint8_t)under};
    }
    vga_set_color(colour);
    vga_set_pixel(x, y);
}

void path_plot(int x, int y) { path_plot_colour(x, y, PATH_COLOUR); }

namespace {

// Degrees per pixel, rounded, as a heading circle's meridian reads its
// longitude for DATA.
constexpr double HEADING_DEGREES_PER_PIXEL = 0.66667;
// The column 90 degrees west of the centre.
constexpr int COLUMN_90_WEST = MAP_CENTRE_X - 135;

// A short fixed pause so the crossing of a pole can be seen.
void edge_pause() {
    volatile double t = 0.7;
    for (int i = 0; i < 2; i++) t = std::tan(t) * 0.5;
}

void vertical(int x, int y0, int y1) {
    // Both ends are plotted, in either direction.
    int step = y1 >= y0 ? 1 : -1;
    for (int y = y0;; y += step) {
        path_plot(x, y);
        if (y == y1) break;
    }
}

// n columns along row y from x0; returns the column reached.
int edge(int y, int x0, int n, int dir) {
    // Plotting starts one column past x0 and wraps at the map's sides; an n of 0 returns x0
    // unchanged. Each column is followed by a pause.
    int x = x0;
    for (int i = 0; i < n; i++) {
        x = wrap_column(x + dir);
        path_plot(x, y);
        edge_pause();
    }
    return x;
}

int other_edge(int edge_row) { return edge_row == MAP_TOP ? MAP_BOTTOM : MAP_TOP; }

double wrap_degrees(double lon) {
    // Wraps only once, which covers values within -540 to 540.
    if (lon > 180.0) lon -= 360.0;
    if (lon < -180.0) lon += 360.0;
    return lon;
}

void set_meridian_path(double pole_lon, double miles) {
    // A meridian circle's pole lies on the equator and the circle crosses the equator at right
    // angles, hence latitude 0 and angle 90.
    path_data.last_path.pole_lat = 0;
    path_data.last_path.pole_lon = (float)wrap_degrees(pole_lon);
    path_data.last_path.crossing_angle = 90;
    path_data.last_path.distance = (float)miles;
}

void both_headings(const char* departure, const char* arrival) {
    // The departure field is highlighted in heading mode. End's coordinates are redrawn only for a
    // valid index.
    write_heading_field(3, modes.heading_mode ? colours::HIGHLIGHT : colours::HOME, departure);
    write_heading_field(4, colours::END, arrival);
    if (selection_state.end_index >= 0 && selection_state.end_index < CITY_TABLE_SIZE) show_point_coordinates(selection_state.end_index, COORDS_END);
}

// Down one meridian to an edge, along it, back up the opposite meridian to
// the other edge, along that edge and back to where it started.
void whole_meridian_circle(int x, int y, int first_edge) {
    // 270 columns along an edge are 180 degrees, since COLUMN_90_WEST puts 90 degrees at 135
    // columns. So the path comes back down the opposite meridian.
    vertical(x, y, first_edge);
    int x2 = edge(first_edge, x, 270, 1);
    vertical(x2, first_edge, other_edge(first_edge));
    int x3 = edge(other_edge(first_edge), x2, 270, 1);
    vertical(x3, other_edge(first_edge), y);
}

MapPoint home_point() { return city_entry(selection_state.home_index).map_point; }
MapPoint end_point() { return city_entry(selection_state.end_index).map_point; }

}  // namespace

void dateline_case() {
    mouse_cursor(0);
    int yh = home_point().y, ye = end_point().y;
    int dy = std::abs(yh - ye);
    // Along the Dateline the path is a meridian, so its length is the row difference times
    // MERIDIAN_MILES_PER_PIXEL.
    double miles = dy * MERIDIAN_MILES_PER_PIXEL;
    int half = dy / 2;
    // The path starts on the right edge when Home was clicked right of End, else on the left. It
    // moves to the other side after half the rows, since both sides show the same Dateline.
    int xs = selection_state.home_click.x > selection_state.end_click.x ? MAP_RIGHT : MAP_LEFT;
    int other = xs == MAP_RIGHT ? MAP_LEFT : MAP_RIGHT;
    int step = ye > yh ? 1 : -1;
    int y = yh;
    path_plot(xs, y);
    for (int i = 0; i < half; i++) path_plot(xs, y += step);
    while (y != ye) path_plot(other, y += step);
    // Great-circle mode completes the circle. It goes on past End to the pole edge, 270 columns
    // along it toward the centre, the full height of the opposite meridian, back 270 columns along
    // the other edge, and down to Home.
    if (modes.great_circle_mode) {
        int far_edge = step > 0 ? MAP_BOTTOM : MAP_TOP;
        vertical(other, ye, far_edge);
        int toward_centre = other == MAP_LEFT ? 1 : -1;
        int x = edge(far_edge, other, 270, toward_centre);
        vertical(x, far_edge, other_edge(far_edge));
        x = edge(other_edge(far_edge), x, 270, -toward_centre);
        vertical(x, other_edge(far_edge), yh);
        miles = FULL_CIRCLE_SHOWN;
    }
    mouse_cursor(1);
    // Screen rows grow southward, so End at or above Home's row is a northward departure.
    bool north = ye <= yh;
    both_headings(north ? "000" : "180", north ? "180" : "000");
    set_meridian_path(90, miles);
    show_distance(miles);
    forget_home_end();
}

void pole_start_case() {
    mouse_cursor(0);
    MapPoint h = home_point();
    // Home on the top or bottom edge is at a pole. The path runs the full height down Home's
    // column, 270 columns along the far edge, back up, and 270 columns along the starting edge.
    if (h.y <= MAP_TOP || h.y >= MAP_BOTTOM) {
        // from the pole: down Home's meridian, over the other pole and back
        int first_edge = h.y <= MAP_TOP ? MAP_TOP : MAP_BOTTOM;
        vertical(h.x, first_edge, other_edge(first_edge));
        int x2 = edge(other_edge(first_edge), h.x, 270, 1);
        vertical(x2, other_edge(first_edge), first_edge);
        edge(first_edge, x2, 270, 1);
    } else {
        whole_meridian_circle(h.x, h.y, selection_state.chosen_heading == 0 ? MAP_TOP : MAP_BOTTOM);
    }
    mouse_cursor(1);
    // From an edge the heading is fixed; elsewhere it is the dial's 0 or 180.
    int degrees = h.y <= MAP_TOP ? 180 : h.y >= MAP_BOTTOM ? 0 : selection_state.chosen_heading;
    write_heading_field(3, colours::HIGHLIGHT, heading_text(degrees).text);
    // The pole longitude comes from Home's column: 60 columns east of centre gives 40 + 90 = 130
    // degrees.
    set_meridian_path((h.x - MAP_CENTRE_X) * HEADING_DEGREES_PER_PIXEL + 90, POLAR_CIRCUMFERENCE);
    show_distance(POLAR_CIRCUMFERENCE);
}

int pole_point_case() {
    const PathSolution& s = path_data.path_solution;
    MapPoint h = home_point(), e = end_point();
    // The pole test uses End's colatitude, within 0.01 degree of 0 or 180. Otherwise the pole edge
    // is taken from Home's colatitude.
    bool end_at_pole = s.colat_e < 0.01 || s.colat_e > 179.99;
    mouse_cursor(0);
    double other_lon;
    if (modes.great_circle_mode) {
        MapPoint p = end_at_pole ? h : e;
        whole_meridian_circle(p.x, p.y, MAP_TOP);
    }
    if (end_at_pole) {
        other_lon = city_entry(selection_state.home_index).longitude;
        int edge_row = s.colat_e < 90 ? MAP_TOP : MAP_BOTTOM;
        if (!modes.great_circle_mode) {
            vertical(h.x, h.y, edge_row);
            int n = std::abs(e.x - h.x), dir = e.x >= h.x ? 1 : -1;
            // A run of more than 270 columns goes the other way round the map, MAP_WIDTH - n
            // columns, for the shorter distance.
            if (n > 270) {
                n = MAP_WIDTH - n;
                dir = -dir;
            }
            edge(edge_row, h.x, n, dir);
        }
    } else {
        other_lon = city_entry(selection_state.end_index).longitude;
        int edge_row = s.colat_h < 90 ? MAP_TOP : MAP_BOTTOM;
        if (!modes.great_circle_mode) {
            int n = std::abs(e.x - h.x), dir = e.x >= h.x ? 1 : -1;
            if (n > 270) {
                n = MAP_WIDTH - n;
                dir = -dir;
            }
            path_plot(h.x, edge_row);
            int x = edge(edge_row, h.x, n, dir);
            vertical(x, edge_row, e.y);
        }
    }
    mouse_cursor(1);
    bool up = e.y < h.y;
    both_headings(up ? "000" : "180", up ? "180" : "000");
    double miles = modes.great_circle_mode ? FULL_CIRCLE_SHOWN : s.arc_miles;
    set_meridian_path(other_lon - 90, miles);
    show_distance(miles);
    return 1;
}

void meridian_circle_case() {
    MapPoint h = home_point(), e = end_point();
    mouse_cursor(0);
    // The circle first heads to the edge on End's side of Home.
    whole_meridian_circle(h.x, h.y, e.y < h.y ? MAP_TOP : MAP_BOTTOM);
    mouse_cursor(1);
    set_meridian_path((h.x - COLUMN_90_WEST) / PIXELS_PER_DEGREE, FULL_CIRCLE_SHOWN);
    show_distance(FULL_CIRCLE_SHOWN);
}

void antipodal_case(bool north) {
    MapPoint h = home_point();
    double lat_h = city_entry(selection_state.home_index).latitude;
    int first_edge = north ? MAP_TOP : MAP_BOTTOM;
    mouse_cursor(0);
    if (modes.great_circle_mode) {
        whole_meridian_circle(h.x, h.y, first_edge);
    } else {
        vertical(h.x, h.y, first_edge);
        // Except at a pole, the line crosses 270 columns along the edge and comes back to row 480
        // - h.y.
        if (!(lat_h > 89.99 || lat_h < -89.9)) {
            int x2 = edge(first_edge, h.x, 270, 1);
            vertical(x2, first_edge, 480 - h.y);
        }
    }
    mouse_cursor(1);
    both_headings(north ? "000" : "180", north ? "180" : "000");
    double miles = modes.great_circle_mode ? FULL_CIRCLE_SHOWN : ANTIPODAL_MILES;
    set_meridian_path(city_entry(selection_state.home_index).longitude + 90.0, miles);
    show_distance(miles);
}

void cross_pole_case(bool north) {
    MapPoint h = home_point(), e = end_point();
    int first_edge = north ? MAP_TOP : MAP_BOTTOM;
    mouse_cursor(0);
    vertical(h.x, h.y, first_edge);
    // The crossing goes 270 columns along the pole edge toward End's side. Great-circle mode then
    // continues over the other pole back to Home.
    int dir = e.x > h.x ? 1 : -1;
    int x = edge(first_edge, h.x, 270, dir);
    vertical(x, first_edge, e.y);
    if (modes.great_circle_mode) {
        vertical(x, e.y, other_edge(first_edge));
        x = edge(other_edge(first_edge), x, 270, dir);
        vertical(x, other_edge(first_edge), h.y);
    }
    mouse_cursor(1);
    // Only End's heading, End's coordinates and the distance are updated here; the rest of
    // last_path is left as it was.
    write_heading_field(4, colours::END, north ? "000" : "180");
    if (selection_state.end_index >= 0) show_point_coordinates(selection_state.end_index, COORDS_END);
    double miles = modes.great_circle_mode ? FULL_CIRCLE_SHOWN : path_data.path_solution.arc_miles;
    path_data.last_path.distance = (float)miles;
    show_distance(miles);
}
