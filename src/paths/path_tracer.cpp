/*
 * Solves, traces and reports paths between two table entries on the map. trace_path is the entry
 * point: it checks the Home and End selection and asks solve_city_path for a solution, which is
 * kept in path_data.path_solution. It then either measures (heading and distance only), hands the
 * dateline, pole-start, pole-point, meridian, antipodal and cross-pole cases to routines of those
 * names, or runs general_tracer to plot the line column by column. Headings and distances are then
 * written. show_distance also keeps the MultiPath journey total, using the file-wide journey_seen
 * flag.
 */
#include "paths/path_tracer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "state/city_table.h"
#include "state/modes.h"
#include "frame/platform/vga.h"
#include "ui/screen_layout.h"
#include "paths/coordinate_readout.h"
#include "geo/great_circle.h"
#include "paths/path_drawing.h"
#include "geo/projection.h"
#include "geo/units.h"
#include "map/overlays.h"
#include "ui/colours.h"
#include "ui/delays.h"
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/prompt_line.h"
#include "ui/stroke_font.h"
#include "cities/home_end_markers.h"
#include "paths/path_hooks.h"
#include "state/overlays.h"
#include "state/selection.h"

// show_distance clears this whenever MultiPath is off, so the first leg logged after that zeroes
// the leg count and the total before adding to them.
static int journey_seen = 0;   // the legs belong to the journey now open

// general_tracer moves both the path parameter x and the tracked longitude phi_c by this amount on
// each pass.
static const double COLUMN_STEP = 0.01163552835;   // 2/3 degree of longitude
// A measured arc this wide (radians) is too near the antipode to trust.
static const double DOUBTFUL_CENTRAL_ANGLE = 3.134;

// Works for any table entry, including point entries past the cities, such as the End point made
// by point_on_heading.
static LatLon position_of(int index) {
    const CityRecord& c = city_entry(index);
    return LatLon{c.latitude, c.longitude};
}

// Any status other than PATH_SOLVED is returned at once, so path_solution and last_path keep
// whatever the previous successful solve stored.
int solve_city_path(int home, int end, int kind, bool whole_circle) {
    PathSolution s = solve_path(PathQuery{position_of(home), position_of(end), kind == SOLVE_DRAW, whole_circle});
    if (s.status != PATH_SOLVED) return s.status;
    path_data.path_solution = s;
    path_data.last_path.pole_lat = (float)s.pole_latitude;
    path_data.last_path.pole_lon = (float)s.pole_longitude;
    path_data.last_path.crossing_angle = (float)s.crossing_angle;
    // A measurement stores 0 here, so last_path never carries the distance of a path that was only
    // measured.
    path_data.last_path.distance = kind == SOLVE_MEASURE ? 0.0f : (float)s.reported_miles;
    return PATH_SOLVED;
}

int point_on_heading(int home, int heading) {
    LatLon point = heading_point(position_of(home), heading);
    // The point is written into the entry that lies END_POINT_OFFSET past city_table.count, not
    // into a city record. map_point is recomputed so the drawing code can use the entry like any
    // city.
    int index = city_table.count + END_POINT_OFFSET;
    CityRecord& p = city_entry(index);
    p.latitude = (float)point.latitude;
    p.longitude = (float)point.longitude;
    p.map_point = position_to_pixel(p.latitude, p.longitude);
    selection_state.end_index = index;
    return index;
}

// The path is done with: its pixels are forgotten, and the markers and
// labels of its ends are put back.
void reset_path_state() {
    // Clearing pole_start also means the next heading-mode trace no longer takes the pole-start
    // branch in trace_path.
    path_data.path_pixel_count = 0;
    path_data.pole_start = 0;
    put_back_path_ends();
}

// ---- read-outs ----

// Hides the pointer and leaves it hidden.
static void write_at(int row, int column, int colour, const char* text) {
    mouse_cursor(0);
    draw::text(row, column, colour, text);
}

HeadingText heading_text(int degrees) {
    HeadingText t;
    // %03d pads with zeros to three digits: 7 gives "007" and 245 gives "245".
    snprintf(t.text, sizeof t.text, "%03d", degrees);
    return t;
}

void write_heading_field(int row, int colour, const char* heading) {
    char text[8];
    // Keeps at most the first three characters of heading and appends one fixed marker byte, then
    // writes the result at column 17 of the given row.
    snprintf(text, sizeof text, "%.3s\xF8", heading);
    write_at(row, 17, colour, text);
    // Shows the pointer again, since write_at left it hidden.
    mouse_cursor(1);
}

// Blanks the three distance rows and the row 3 column 64 slot that show_average labels. Both
// heading fields get underscores until a new path or measurement fills them.
static void blank_path_readouts() {
    write_at(2, 72, 0, "      ");
    write_at(3, 72, 0, "      ");
    write_at(4, 72, 0, "      ");
    write_at(3, 64, 0, "       ");
    write_heading_field(3, 6, "___");
    write_heading_field(4, 6, "___");
}

void show_arrival_heading() {
    // arrival comes from the last solution. End's coordinates are shown only when end_index lies
    // inside the table, so an end_index of -1 skips them.
    write_heading_field(4, colours::END, heading_text(path_data.path_solution.arrival).text);
    if (selection_state.end_index >= 0 && selection_state.end_index < CITY_TABLE_SIZE) show_point_coordinates(selection_state.end_index, COORDS_END);
}

static void show_departure_heading(const char* text) {
    // In heading mode the departure heading takes the highlight colour, so it stands out as the
    // value being set.
    write_heading_field(3, modes.heading_mode ? colours::HIGHLIGHT : colours::HOME, text);
}

// The MultiPath leg count beside the read-outs.
static void show_journey_legs() {
    // %2d pads a single-digit count with a leading space. Counts below 10 start at x 478 and
    // larger ones at 480, after the box from (478,33) to (492,39) has been filled black.
    char text[8];
    snprintf(text, sizeof text, "%2d", path_data.journey_legs);
    mouse_cursor(0);
    vga_set_color(0);
    vga_rectangle(VGA_FILL, 478, 33, 492, 39);
    vga_set_color(13);
    select_font_size(0);
    set_text_origin(path_data.journey_legs < 10 ? 478 : 480, 39);
    draw_text(text);
    mouse_cursor(1);
}

// A drawn leg of a journey: logged, counted and added to the total shown.
static double journey_leg(double miles) {
    // The first leg after a journey was closed starts the count and the total from zero.
    if (!journey_seen) {
        path_data.journey_legs = 0;
        path_data.journey_miles = 0;
        journey_seen = 1;
    }
    // The hook receives the leg's own miles. The caller then displays the returned running total,
    // not the leg.
    path_hooks.journey_leg(miles);
    path_data.journey_miles += miles;
    path_data.journey_legs++;
    show_journey_legs();
    return path_data.journey_miles;
}

static void write_distance(double miles, int colour);

void show_distance(double miles, bool measuring) {
    // Outside great-circle mode the cap is applied before any journey logging, so a logged leg is
    // also capped.
    if (!modes.great_circle_mode && miles >= ARC_DISPLAY_LIMIT) miles = ARC_DISPLAY_LIMIT;
    int colour = modes.heading_mode || modes.equidist_mode || measuring ? colours::HIGHLIGHT : colours::READOUT;
    // Outside MultiPath the journey is closed. Inside it, a drawn path is logged and replaced by
    // the running total, while a measurement is shown as given and is never logged.
    if (!modes.multipath_mode) journey_seen = 0;
    else if (!measuring) miles = journey_leg(miles);
    write_distance(miles, colour);
}

void show_journey_total() {
    // Shows nothing until a leg has been logged in the current journey. It always uses colour 2.
    if (modes.multipath_mode && journey_seen) write_distance(path_data.journey_miles, 2);
}

static void write_distance(double miles, int colour) {
    char text[24];
    // Below 100000 the value is rounded and fits five digits at column 73. Larger values are
    // truncated into six digits from column 72. For example, 12345.6 prints as 12346 and 123456.7
    // prints as 123456.
    if (miles < 100000.0) {
        snprintf(text, sizeof text, "%5ld", (long)(miles + 0.5));
        write_at(2, 73, colour, text);
    } else {
        snprintf(text, sizeof text, "%6ld", (long)miles);
        write_at(2, 72, colour, text);
    }
    // Nautical miles are truncated, while kilometres are rounded by adding 0.5 before the cast.
    snprintf(text, sizeof text, "%6ld", (long)miles_to_nautical(miles));
    write_at(3, 72, colour, text);
    snprintf(text, sizeof text, "%6lu", (unsigned long)(miles_to_kilometres(miles) + 0.5));
    write_at(4, 72, colour, text);
    mouse_cursor(1);
}

// ---- measuring ----

static int measure(int index) {
    double miles = path_data.path_solution.reported_miles;
    bool doubtful = path_data.path_solution.central_angle > DOUBTFUL_CENTRAL_ANGLE;
    char text[24];
    snprintf(text, sizeof text, "\x1A%s\xF8", heading_text(path_data.path_solution.heading).text);
    write_at(1, 16, 13, text);
    mouse_cursor(1);
    if (doubtful) {
        delay_ticks(3);
        write_at(1, 21, 15, "?? ");
        mouse_cursor(1);
        miles = modes.great_circle_mode ? FULL_CIRCLE_SHOWN : ANTIPODAL_MILES;
        if (!modes.multipath_mode) show_distance(miles, true);
    } else {
        show_distance(miles, true);
    }
    (void)index;
    // A measurement leaves no distance in last_path, matching solve_city_path for SOLVE_MEASURE.
    path_data.last_path.distance = 0;
    mouse_cursor(1);
    return 1;
}

// ---- the general tracer ----

static bool passed(double phi, double phi_e, bool eastward) {
    // Eastward means longitude increases, so End is passed once phi rises above phi_e. Westward,
    // phi must drop below it.
    return eastward ? phi > phi_e : phi < phi_e;
}

// Plots one map column per pass. latitude_on_path gives the latitude at x on the circle described
// by phi_p and tan_theta_p, and path_row turns it into a pixel row. A jump of more than one row is
// filled as a vertical run that steps one column near its middle, so the line stays connected.
// Tracing stops near the target, at the last column, at TRACER_PIXEL_LIMIT pixels, or at the
// column caps.
static void general_tracer(double phi_p, double tan_theta_p, double phi_h, double phi_e, bool eastward,
                           MapPoint home, MapPoint end, bool* arrival_shown) {
    const PathSolution& s = path_data.path_solution;
    double node, x;
    node_offsets(phi_p, phi_h, &node, &x);
    // Unwraps phi_e so it lies ahead of phi_h in the direction of travel. For example, going east
    // from 6.0 to 0.5 radians makes phi_e 0.5 + 2π, about 6.78, so passed only fires after the
    // seam is crossed.
    if (eastward && phi_e < phi_h) phi_e += TWO_PI;
    if (!eastward && phi_e > phi_h) phi_e -= TWO_PI;
    int dir = eastward ? 1 : -1;
    bool full = modes.great_circle_mode != 0;
    int xc = home.x, yc = home.y;
    double phi_c = phi_h;
    int columns = 0;
    // A whole circle returns to Home, so Home is its target. An arc aims at End.
    MapPoint target = full ? home : end;
    if (std::fabs(tan_theta_p) < 1e-05) tan_theta_p = 0;
    // When Home and End share a column, advance starts false, so the first passes stay in Home's
    // column.
    bool advance = home.x != end.x;
    x += dir * COLUMN_STEP;
    mouse_cursor(0);
    vga_set_color(0);
    vga_rectangle(VGA_FILL, 0, 0, 4, 16);
    bool done = false, first_step = false, went_past = false, distance_shown = false;
    int drawn = 0;
    // The target pixel or one of its four edge neighbours counts as reached.
    auto near_target = [&](int px, int py) { return std::abs(px - target.x) + std::abs(py - target.y) <= 1; };
    for (int pass = 0; !done; pass++) {
        // Empties the keyboard buffer on passes 50, 101, 152 and so on, so keys pressed during a
        // long trace do not queue up.
        if (pass % 51 == 50) flush_keyboard();
        // For an arc outside heading mode, reaching End's column or having passed End's longitude
        // makes this the final pass. Its row is then taken from End itself, so the line lands on
        // End's pixel.
        bool last = !modes.heading_mode && !full && (xc == end.x || went_past);
        double lat = latitude_on_path(x, tan_theta_p);
        int ynew = last ? end.y : path_row(lat);
        if (!full && xc == end.x) advance = false;
        int dy = std::abs(ynew - yc);
        if (dy > 1) {
            int down = ynew > yc ? 1 : -1;
            // Chooses the step of the run at which the column advances. A downward run of 6 rows
            // gives 6/2-1 = 2, reduced to 1; an upward run of 6 keeps 2.
            int half = dy / 2 - 1;
            if (down > 0 && half > 0) half--;
            int row = yc;
            for (int i = 0; i < dy; i++) {
                row += down;
                // After the first pass, and only once more than 670 pixels are down, meeting the
                // target ends the run. This is what lets a whole circle close on Home.
                if (first_step && drawn > 670 && near_target(xc, row)) {
                    done = true;
                    break;
                }
                path_plot(xc, row);
                drawn++;
                if (i == half && advance) xc = wrap_column(xc + dir);
                if (drawn >= TRACER_PIXEL_LIMIT) {
                    done = true;
                    break;
                }
            }
            yc = ynew;
        } else {
            xc = wrap_column(xc + dir);
            if (advance) {
                path_plot(xc, ynew);
                drawn++;
            }
            yc = ynew;
            // The drawn > 2 guard keeps an End lying beside Home from ending the arc before
            // anything is plotted.
            if (!full && drawn > 2 && near_target(xc, yc)) done = true;
            if (drawn >= TRACER_PIXEL_LIMIT) done = true;
        }
        first_step = true;
        // Column advance resumes as soon as the column moves off End's.
        if (xc != end.x) advance = true;
        if (last) done = true;
        // crossing is tested against the next longitude and only until went_past is set. In
        // great-circle mode the arrival heading and the arc distance are therefore each shown
        // once, at the column where the circle passes End.
        bool crossing = !went_past && passed(phi_c + dir * COLUMN_STEP, phi_e, eastward);
        if (full && !modes.heading_mode && crossing && !*arrival_shown) {
            show_arrival_heading();
            *arrival_shown = true;
        }
        x += dir * COLUMN_STEP;
        phi_c += dir * COLUMN_STEP;
        if (crossing) went_past = true;
        if (full && !modes.heading_mode && crossing && !distance_shown) {
            show_distance(s.arc_miles);
            distance_shown = true;
        }
        columns++;
        // A whole circle stops after 541 columns. Any trace stops after 600.
        if (full && columns >= 541) done = true;
        if (columns > 600) done = true;   // a safety net; a path never needs more
    }
    mouse_cursor(1);
}

// ---- trace_path ----

static void clear_same_point() {
    write_at(3, 24, 0, "                  ");
    write_at(4, 24, 0, "                  ");
    vga_set_color(0);
    vga_rectangle(VGA_FILL, 39, 32, 111, 60);
    mouse_cursor(1);
    put_back_path_ends();
    reset_home_end_markers();
    draw_home_end_names();
}

static void finish_path(double miles) {
    show_distance(miles);
    show_prompt_line(PROMPT_PATH_CHOOSER);
    flush_keyboard();
    overlays.path_drawn = 1;
}

// Colatitudes here are in degrees: 179.995 counts as at a pole, while 179.98 does not.
static bool near_pole(double colatitude) { return colatitude < 0.01 || colatitude > 179.99; }

// Returns 0 when nothing was drawn or measured (no Home, no End, same point, same pole). Returns
// pole_point_case's result for that case, and 1 otherwise.
int trace_path(int index) {
    path_data.last_path.distance = 0;
    overlays.path_drawn = 0;
    // A drawn path between clicks at least 540 pixels apart horizontally goes to dateline_case
    // before any read-out is blanked or anything is solved.
    if (index < 0 && selection_state.home_index >= 0 && selection_state.end_index >= 0 && std::abs(selection_state.home_click.x - selection_state.end_click.x) >= 540) {
        dateline_case();
        finish_special();
        return 1;
    }
    // A measuring call needs a Home and makes the measured entry End for the solve. End is cleared
    // again once measuring finishes.
    if (index >= 0) {
        if (selection_state.home_index < 0) return 0;
        selection_state.end_index = index;
    }
    if (selection_state.home_index < 0 || selection_state.end_index < 0) return 0;
    blank_path_readouts();
    if (index < 0 && modes.heading_mode && path_data.pole_start) {
        pole_start_case();
        finish_special();
        return 1;
    }
    int kind = index >= 0 ? SOLVE_MEASURE : SOLVE_DRAW;
    int solved = solve_city_path(selection_state.home_index, selection_state.end_index, kind, modes.great_circle_mode != 0);
    // For the same point, the heading fields and the coordinate box are wiped, and the end markers
    // and names are redrawn.
    if (solved == PATH_SAME_POINT) {
        clear_same_point();
        return 0;
    }
    if (solved == PATH_SAME_POLE) {
        write_at(3, 24, 0, "                  ");
        write_at(4, 24, 0, "                  ");
        mouse_cursor(1);
        // A measured End is dropped again, so only Home stays selected.
        if (index >= 0) selection_state.end_index = -1;
        return 0;
    }
    const PathSolution& s = path_data.path_solution;
    if (kind == SOLVE_MEASURE) {
        int r = measure(index);
        selection_state.end_index = -1;
        return r;
    }
    mouse_cursor(0);
    vga_set_color(0);
    vga_rectangle(VGA_FILL, 0, 0, 4, 4);
    mouse_cursor(1);
    // Heading mode skips the pole-point case, so a heading from a pole still goes to the tracer.
    if (!modes.heading_mode && (near_pole(s.colat_h) || near_pole(s.colat_e))) {
        int r = pole_point_case();
        finish_special();
        return r;
    }
    const CityRecord& h = city_entry(selection_state.home_index);
    const CityRecord& e = city_entry(selection_state.end_index);
    if (modes.great_circle_mode && h.longitude == e.longitude) {
        meridian_circle_case();
        finish_special();
        return 1;
    }
    if (s.antipodal) {
        // The flag tells antipodal_case whether the two latitudes sum to at least -6.549e-05.
        antipodal_case(h.latitude + e.latitude + 6.549e-05 >= 0);
        finish_special();
        return 1;
    }
    show_departure_heading(heading_text(s.heading).text);

    double theta_h = s.theta_h, phi_h = s.phi_h, theta_e = s.theta_e, phi_e = s.phi_e;
    double phi_p = s.phi_p, tan_theta_p = std::tan(s.theta_p);
    MapPoint hp = h.map_point, ep = e.map_point;
    bool same_pixel = hp.x == ep.x && hp.y == ep.y;
    // In heading mode, or when both ends share a pixel, the solved pole is used as it is.
    // Otherwise the pole is recomputed from angles read back from the pixels. Entries past
    // city_table.count keep their solved angles.
    if (!modes.heading_mode && !same_pixel) {
        // Rebuild the cities from their dots so the line passes through them.
        if (selection_state.home_index < city_table.count) pixel_to_spherical(hp.x, hp.y, &theta_h, &phi_h);
        if (selection_state.end_index < city_table.count) pixel_to_spherical(ep.x, ep.y, &theta_e, &phi_e);
        if (std::abs(hp.x - ep.x) == 270) {
            cross_pole_case(theta_h + theta_e <= PI_VALUE);
            finish_special();
            return 1;
        }
        CirclePole pole = pole_of_circle(theta_h, phi_h, theta_e, phi_e);
        phi_p = pole.phi_p;
        tan_theta_p = pole.tan_theta_p;
    }
    bool arrival_shown = false;
    general_tracer(phi_p, tan_theta_p, phi_h, phi_e, s.eastward, hp, ep, &arrival_shown);
    // The arrival heading is written here for arcs, and for great circles whose trace never
    // reached End's longitude.
    if (!arrival_shown && !modes.heading_mode) show_arrival_heading();
    finish_path(s.reported_miles);
    return 1;
}

// Does what finish_path does apart from writing a distance.
void finish_special() {
    overlays.path_drawn = 1;
    show_prompt_line(PROMPT_PATH_CHOOSER);
    flush_keyboard();
}
