/*
 * Drives the path tracer, the path solver and the distance and DATA read-outs on the test machine
 * that MachineTest sets up. Each test fills the city table, sets the Home and End selection and
 * the mode flags, and calls trace_path, a solver or a read-out. It then checks the recorded path
 * pixels, the screen colours and the text cells. prepare clears the path state and paints the map
 * in two colours, so erasing is checked against varied pixels. Looping tests call SetUp again for
 * each case. Calls that wait for a key need a headless script loaded before them and finished
 * afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "state/city_table.h"
#include "app/command_loop.h"
#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"
#include "app/point_selection.h"
#include "geo/great_circle.h"
#include "paths/path_data_panel.h"
#include "paths/path_drawing.h"
#include "paths/path_tracer.h"
#include "geo/projection.h"
#include "geo/units.h"
#include "map/overlays.h"
#include "ui/dialog_pictures.h"
#include "ui/input_waits.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"
#include "../support/machine_setup.h"
#include "state/overlays.h"
#include "state/selection.h"
#include "../support/text_cells.h"

namespace {

constexpr double DEG = DEGREES_PER_RADIAN;

struct Place {
    const char* name;
    double lat, lon;
};

class PathTrace : public MachineTest {
protected:
    // Runs before each test. Clearing the clicks and the city count means a test's add calls start
    // at index 0. The stripe pattern uses colour 5 where (x/7 + y/5) % 3 is 0 and 4 elsewhere: (0,
    // 0) is 5 and (7, 0) is 4. A restore that fills with one colour would therefore show up as
    // changes.
    void prepare() override {
        reset_path_state();
        selection_state.home_click = selection_state.end_click = MapPoint{-1, -1};
        // ocean with a band of land, so the colours put back are checked
        uint8_t* p = vga_pixels_mut();
        for (int y = 0; y < VGA_HEIGHT; y++)
            for (int x = 0; x < VGA_WIDTH; x++) p[y * VGA_WIDTH + x] = (uint8_t)((x / 7 + y / 5) % 3 == 0 ? 5 : 4);
        city_table.count = 0;
    }

    // Appends a city named "Place". The coordinates are cut to float first and the map point comes
    // from those float values, so the pixel matches what the table holds.
    static int add(double lat, double lon) {
        int i = city_table.count++;
        CityRecord& c = city_entry(i);
        set_padded_field(c.name, CITY_NAME_LENGTH, "Place");
        c.latitude = (float)lat;
        c.longitude = (float)lon;
        c.map_point = position_to_pixel(c.latitude, c.longitude);
        return i;
    }

    // Empties the table, so Home is entry 0 and End entry 1, with both clicks on their pixels. The
    // -1 asks for the path between the selection; passing a city index instead measures to that
    // city, as MeasuringCallShowsHeadingAndDrawsNothing does.
    static int trace(double lat_h, double lon_h, double lat_e, double lon_e) {
        city_table.count = 0;
        selection_state.home_index = add(lat_h, lon_h);
        selection_state.end_index = add(lat_e, lon_e);
        selection_state.home_click = city_entry(selection_state.home_index).map_point;
        selection_state.end_click = city_entry(selection_state.end_index).map_point;
        return trace_path(-1);
    }

    // Map pixels (rows from top down) that differ between before and now.
    static int map_changes(const std::vector<uint8_t>& before, int top = MAP_TOP) {
        auto after = screen_copy();
        int changed = 0;
        for (int y = top; y <= MAP_BOTTOM; y++)
            for (int x = MAP_LEFT; x <= MAP_RIGHT; x++) changed += before[y * VGA_WIDTH + x] != after[y * VGA_WIDTH + x];
        return changed;
    }

    // Neighbouring columns, or the two ends of the map (the Dateline).
    static bool adjacent(const PathPixel& a, const PathPixel& b) {
        int dx = std::abs(a.x - b.x);
        // Columns at least MAP_WIDTH - 1 apart sit at the two ends of the map, so they count as
        // one column apart.
        if (dx >= MAP_WIDTH - 1) dx = 1;
        return dx <= 1 && std::abs(a.y - b.y) <= 1;
    }

    // Each path pixel touches one recorded before it (the first touches Home).
    static int gaps(MapPoint start) {
        int n = 0;
        PathPixel prev{start.x, start.y, 0};
        for (int i = 0; i < path_data.path_pixel_count; i++) {
            bool near = adjacent(prev, path_data.path_pixels[i]);
            for (int j = 0; j < i && !near; j++) near = adjacent(path_data.path_pixels[j], path_data.path_pixels[i]);
            if (!near) n++;
            prev = path_data.path_pixels[i];
        }
        return n;
    }

    static int duplicates() {
        std::set<std::pair<int, int>> seen;
        int n = 0;
        for (int i = 0; i < path_data.path_pixel_count; i++)
            if (!seen.insert({path_data.path_pixels[i].x, path_data.path_pixels[i].y}).second) n++;
        return n;
    }
};

TEST_F(PathTrace, ShortWayArcsJoinTheirEndsWithoutGaps) {
    struct Case {
        const char* name;
        double lat_h, lon_h, lat_e, lon_e;
        int west;   // travels west
    };
    const Case cases[] = {
        {"London-New York", 51.53, -0.08, 40.78, -73.97, 1},
        {"New York-London", 40.78, -73.97, 51.53, -0.08, 0},
        {"Quito-Nairobi", -0.17, -78.33, -1.42, 36.92, 0},
        {"Tokyo-San Francisco", 35.67, 139.83, 37.75, -122.42, 0},
        {"Honolulu-Sydney", 21.3, -157.83, -34.0, 151.0, 1},
        {"Moscow-Cape Town", 55.75, 37.6, -33.9, 18.4, 1},
        {"same column", 40.0, 10.0, -20.0, 10.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reruns the fixture set-up, so each case starts with a fresh path state, map pattern and
        // table.
        SetUp();
        ASSERT_EQ(trace(c.lat_h, c.lon_h, c.lat_e, c.lon_e), 1);
        MapPoint h = city_entry(0).map_point, e = city_entry(1).map_point;
        ASSERT_GT(path_data.path_pixel_count, 0);
        EXPECT_EQ(gaps(h), 0);
        EXPECT_EQ(duplicates(), 0);
        const PathPixel& last = path_data.path_pixels[path_data.path_pixel_count - 1];
        int dx = std::abs(last.x - e.x);
        // An End in the far edge column counts as reached. The last pixel may be up to 2 steps
        // away, counting columns and rows together.
        if (dx >= MAP_WIDTH - 1) dx = 0;
        EXPECT_LE(dx + std::abs(last.y - e.y), 2) << last.x << "," << last.y << " end " << e.x << "," << e.y;
        for (int i = 0; i < path_data.path_pixel_count; i++) {
            EXPECT_TRUE(on_map(path_data.path_pixels[i].x, path_data.path_pixels[i].y));
            EXPECT_EQ(vga_get_pixel(path_data.path_pixels[i].x, path_data.path_pixels[i].y), PATH_COLOUR);
        }
        // Skipped when Home and End share a column, where no first step east or west exists.
        if (h.x != e.x) {
            int first_dx = path_data.path_pixels[0].x - h.x;
            for (int i = 0; first_dx == 0 && i < path_data.path_pixel_count; i++) first_dx = path_data.path_pixels[i].x - h.x;
            // A first step of more than one column means the path wrapped across the map edge at
            // once, so the real direction is the opposite sign.
            if (std::abs(first_dx) > 1) first_dx = -first_dx;   // wrapped at once
            EXPECT_EQ(first_dx < 0, c.west != 0);
        }
        EXPECT_EQ(overlays.path_drawn, 1);
    }
}

TEST_F(PathTrace, LondonNewYorkBulgesNorthAndShowsTheSolution) {
    ASSERT_EQ(trace(51.53, -0.08, 40.78, -73.97), 1);
    // half way across, the path runs at London's latitude, far north of New York
    int mid_x = (city_entry(0).map_point.x + city_entry(1).map_point.x) / 2, mid_y = -1;
    for (int i = 0; i < path_data.path_pixel_count; i++)
        if (path_data.path_pixels[i].x == mid_x) mid_y = path_data.path_pixels[i].y;
    EXPECT_LE(std::abs(mid_y - city_entry(0).map_point.y), 3);
    EXPECT_LT(mid_y, city_entry(1).map_point.y - 12);
    char expect[16];
    // Heading and arrival show as three digits and a degree sign, \xF8. The miles are rounded half
    // up, the nautical miles truncated and the kilometres rounded.
    snprintf(expect, sizeof expect, "%s\xF8", heading_text(path_data.path_solution.heading).text);
    EXPECT_EQ(cells(3, 17, 4), expect);
    snprintf(expect, sizeof expect, "%s\xF8", heading_text(path_data.path_solution.arrival).text);
    EXPECT_EQ(cells(4, 17, 4), expect);
    snprintf(expect, sizeof expect, "%5ld", (long)(path_data.path_solution.arc_miles + 0.5));
    EXPECT_EQ(cells(2, 73, 5), expect);
    EXPECT_NEAR(path_data.path_solution.arc_miles, 3470, 30);
    EXPECT_EQ(cells(3, 72, 6), "  " + std::to_string((long)miles_to_nautical(path_data.path_solution.arc_miles)));
    EXPECT_EQ(cells(4, 72, 6), "  " + std::to_string((long)(miles_to_kilometres(path_data.path_solution.arc_miles) + 0.5)));
}

TEST_F(PathTrace, EraseAfterAPathPutsBackEveryPixel) {
    struct Case {
        double lat_h, lon_h, lat_e, lon_e;
        int great_circle;
    };
    const Case cases[] = {
        {51.53, -0.08, 40.78, -73.97, 0},
        {35.67, 139.83, 37.75, -122.42, 1},
        {20, 30, 89.99999, 0, 0},        // End at the pole
        {30, 10, -30, -170, 0},          // antipodes
        {10, 10, 40, 10, 1},             // one meridian, whole circle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lat_h);
        SetUp();
        modes.great_circle_mode = c.great_circle;
        auto before = screen_copy();
        ASSERT_EQ(trace(c.lat_h, c.lon_h, c.lat_e, c.lon_e), 1);
        ASSERT_GT(path_data.path_pixel_count, 0);
        // after_path waits for a key, so the script must be loaded first. Enter erases the path;
        // the S key, as in EquidistantCircleEraseOrSave, keeps what was drawn.
        ASSERT_EQ(headless_load_script("wait 2t\nkey Enter\nwait 3t\n"), 0);
        after_path();
        // Every case, including the pole End, the antipodes and the whole meridian circle, must
        // leave the map exactly as it was and the pixel list empty.
        EXPECT_EQ(map_changes(before), 0);
        EXPECT_EQ(path_data.path_pixel_count, 0);
        finish_script();
    }
}

TEST_F(PathTrace, GreatCircleGoesRoundTheWholeMap) {
    modes.great_circle_mode = 1;
    ASSERT_EQ(trace(51.53, -0.08, 40.78, -73.97), 1);
    std::set<int> columns;
    for (int i = 0; i < path_data.path_pixel_count; i++) columns.insert(path_data.path_pixels[i].x);
    // In great-circle mode the path spans at least 535 distinct columns, with no repeated pixel
    // and no gap. It still stays within TRACER_PIXEL_LIMIT.
    EXPECT_GE((int)columns.size(), 535);
    EXPECT_LE(path_data.path_pixel_count, TRACER_PIXEL_LIMIT);
    EXPECT_EQ(duplicates(), 0);
    EXPECT_EQ(gaps(city_entry(0).map_point), 0);
    // the full circle in the read-out, the arc in the solution
    EXPECT_EQ(cells(2, 73, 5), std::to_string((long)(path_data.path_solution.reported_miles + 0.5)));
    EXPECT_NEAR(path_data.path_solution.reported_miles, 2 * path_data.path_solution.half_length, 1e-6);
}

TEST_F(PathTrace, MeridianAndEdgeRoutes) {
    struct Case {
        const char* name;
        double lat_h, lon_h, lat_e, lon_e;
        const char* departure;
        const char* miles;
    };
    // The antipodes cases show the clamped 12430 miles. The second case uses 4.99, not 5, for
    // End's latitude and leaves northward, 180, instead of north.
    const Case cases[] = {
        {"End at the North Pole", 20, 30, 90, 0, "000", nullptr},
        {"Home at the South Pole", -90, 0, -40, -60, "000", nullptr},
        {"antipodes, north way", 30, 10, -30, -170, "000", "12430"},
        {"antipodes, south way", -5, 10, 4.99, -170, "180", "12430"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_EQ(trace(c.lat_h, c.lon_h, c.lat_e, c.lon_e), 1);
        EXPECT_EQ(cells(3, 17, 3), c.departure);
        if (c.miles) {
            EXPECT_EQ(cells(2, 73, 5), c.miles);
        }
        EXPECT_EQ(duplicates(), 0);
        // A crossing angle of 90 and a pole at latitude 0 describe a meridian circle.
        EXPECT_EQ(path_data.last_path.crossing_angle, 90);
        EXPECT_EQ(path_data.last_path.pole_lat, 0);
        // every pixel lies on a meridian of an end or on an edge (a pole)
        MapPoint h = city_entry(0).map_point, e = city_entry(1).map_point;
        for (int i = 0; i < path_data.path_pixel_count; i++) {
            const PathPixel& p = path_data.path_pixels[i];
            // Allowed columns are each end's own column and the columns 270 away from Home on
            // either side, wrapped. Allowed rows are the top and bottom map rows.
            bool ok = p.y == MAP_TOP || p.y == MAP_BOTTOM || p.x == h.x || p.x == e.x ||
                      p.x == wrap_column(h.x + 270) || p.x == wrap_column(h.x - 270);
            EXPECT_TRUE(ok) << p.x << "," << p.y;
        }
    }
}

TEST_F(PathTrace, HeadingCircleAlongAMeridian) {
    struct Case {
        double lat;
        int heading;
        const char* departure;
    };
    // Home at either pole is included. Heading 180 from the North Pole and 0 from the South Pole
    // still trace Home's meridian.
    const Case cases[] = {{50, 0, "000"}, {50, 180, "180"}, {90, 180, "180"}, {-90, 0, "000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lat);
        SetUp();
        // Heading mode with great circles draws the full circle leaving Home at chosen_heading.
        // End is still set, but its position does not decide the route here; the read-out is the
        // whole 24860 miles.
        modes.heading_mode = modes.great_circle_mode = 1;
        city_table.count = 0;
        selection_state.home_index = add(c.lat, 30);
        selection_state.end_index = add(0, 120);
        selection_state.chosen_heading = c.heading;
        path_data.pole_start = 1;
        ASSERT_EQ(trace_path(-1), 1);
        EXPECT_EQ(cells(3, 17, 3), c.departure);
        EXPECT_EQ(cells(2, 73, 5), "24860");
        EXPECT_EQ(duplicates(), 0);
        MapPoint h = city_entry(0).map_point;
        int on_meridians = 0;
        for (int i = 0; i < path_data.path_pixel_count; i++) {
            const PathPixel& p = path_data.path_pixels[i];
            bool ok = p.y == MAP_TOP || p.y == MAP_BOTTOM || p.x == h.x || p.x == wrap_column(h.x + 270) ||
                      p.x == wrap_column(h.x - 270);
            on_meridians += ok;
        }
        EXPECT_EQ(on_meridians, path_data.path_pixel_count);
        // both meridians from edge to edge, and both edges half way round
        EXPECT_GE(path_data.path_pixel_count, 2 * 271 + 2 * 269);
    }
}

TEST_F(PathTrace, SteepCircleStaysWithinThePixelLimit) {
    // nearly a meridian: long vertical runs in the columns near the poles
    modes.great_circle_mode = 1;
    // From (0, 0) to (89, 1) the circle is nearly a meridian. The path needs over 1000 pixels yet
    // must stay within the limit without a gap.
    ASSERT_EQ(trace(0, 0, 89, 1), 1);
    EXPECT_GT(path_data.path_pixel_count, 1000);
    EXPECT_LE(path_data.path_pixel_count, TRACER_PIXEL_LIMIT);
    EXPECT_EQ(gaps(city_entry(0).map_point), 0);
}

TEST_F(PathTrace, DatelineCaseRunsDownBothMapEdges) {
    city_table.count = 0;
    selection_state.home_index = add(40, -180);
    selection_state.end_index = add(-20, 180);
    // The map points are overwritten so Home sits in column 50 and End in column 590, the two edge
    // columns. Rows 180 to 270 inclusive give the 91 pixels expected below.
    city_entry(selection_state.home_index).map_point = MapPoint{50, 180};
    city_entry(selection_state.end_index).map_point = MapPoint{590, 270};
    selection_state.home_click = MapPoint{50, 180};
    selection_state.end_click = MapPoint{590, 270};
    ASSERT_EQ(trace_path(-1), 1);
    EXPECT_EQ(path_data.path_pixel_count, 91);
    for (int i = 0; i < path_data.path_pixel_count; i++)
        EXPECT_TRUE(path_data.path_pixels[i].x == 50 || path_data.path_pixels[i].x == 590);
    EXPECT_EQ(cells(3, 17, 3), "180");
    EXPECT_EQ(cells(2, 73, 5), " 4143");   // 90 rows of 46.037 miles
    // Afterwards both selection indexes are -1.
    EXPECT_EQ(selection_state.home_index, -1);
    EXPECT_EQ(selection_state.end_index, -1);
}

// Table entries to the arithmetic and back: what a solution leaves for DATA.
TEST_F(PathTrace, SolvingBetweenTableEntries) {
    int london = add(51.53, -0.08), new_york = add(40.78, -73.97), pole = add(90, 0), near_pole = add(89.999, 50);
    // A measuring solve leaves last_path.distance as the reset left it, 0, but still fills
    // path_solution. London to New York heads 288 and arrives 051, padded to three digits.
    ASSERT_EQ(solve_city_path(london, new_york, SOLVE_MEASURE, false), PATH_SOLVED);
    EXPECT_EQ(path_data.last_path.distance, 0.0f);
    EXPECT_EQ(path_data.path_solution.status, PATH_SOLVED);
    EXPECT_STREQ(heading_text(path_data.path_solution.heading).text, "288");
    EXPECT_STREQ(heading_text(path_data.path_solution.arrival).text, "051");
    const double arc = path_data.path_solution.arc_miles;

    ASSERT_EQ(solve_city_path(london, new_york, SOLVE_DRAW, false), PATH_SOLVED);
    // A drawing solve copies the arc, the pole and the crossing angle into last_path as floats.
    EXPECT_EQ(path_data.last_path.distance, (float)arc);
    EXPECT_EQ(path_data.last_path.pole_lat, (float)path_data.path_solution.pole_latitude);
    EXPECT_EQ(path_data.last_path.pole_lon, (float)path_data.path_solution.pole_longitude);
    EXPECT_EQ(path_data.last_path.crossing_angle, (float)path_data.path_solution.crossing_angle);
    ASSERT_EQ(solve_city_path(london, new_york, SOLVE_DRAW, true), PATH_SOLVED);
    // With the whole circle asked for, the stored distance becomes twice half_length. arc_miles
    // stays the arc found before.
    EXPECT_EQ(path_data.last_path.distance, (float)(2 * path_data.path_solution.half_length));
    EXPECT_EQ(path_data.path_solution.arc_miles, arc);

    // Nothing solved: the last path and solution stay as they were.
    const LastPath kept = path_data.last_path;
    // A same-point or same-pole result stores nothing, so the heading of 288 from the London solve
    // is still there.
    EXPECT_EQ(solve_city_path(london, london, SOLVE_DRAW, false), PATH_SAME_POINT);
    EXPECT_EQ(solve_city_path(pole, near_pole, SOLVE_MEASURE, false), PATH_SAME_POLE);
    EXPECT_EQ(path_data.last_path.distance, kept.distance);
    EXPECT_EQ(path_data.last_path.pole_lat, kept.pole_lat);
    EXPECT_EQ(path_data.path_solution.heading, 288);
}

TEST_F(PathTrace, HeadingPointBecomesTheEndPoint) {
    city_table.count = 5;
    city_entry(2).latitude = 30;
    city_entry(2).longitude = 150;
    selection_state.end_index = -1;
    // With five entries, the heading point comes back at index 6 and becomes the End. From (30,
    // 150) at heading 45 its longitude is 150 + 90 = 240, wrapped to -120. Its map point matches
    // position_to_pixel of the stored coordinates.
    int index = point_on_heading(2, 45);
    EXPECT_EQ(index, 6);
    EXPECT_EQ(selection_state.end_index, 6);
    EXPECT_NEAR(city_entry(6).longitude, -120, 1e-4);
    MapPoint p = position_to_pixel(city_entry(6).latitude, city_entry(6).longitude);
    EXPECT_EQ(city_entry(6).map_point.x, p.x);
    EXPECT_EQ(city_entry(6).map_point.y, p.y);
    // Cleared so the next test does not start with an End selected.
    selection_state.end_index = -1;
}

TEST_F(PathTrace, SamePointClearsTheSelectionAndDrawsNothing) {
    auto before = screen_copy();
    // Identical Home and End return 0, draw nothing and clear both selection indexes.
    EXPECT_EQ(trace(10, 10, 10, 10), 0);
    EXPECT_EQ(path_data.path_pixel_count, 0);
    EXPECT_EQ(selection_state.home_index, -1);
    EXPECT_EQ(selection_state.end_index, -1);
    EXPECT_EQ(map_changes(before), 0);
}

TEST_F(PathTrace, MeasuringCallShowsHeadingAndDrawsNothing) {
    city_table.count = 0;
    selection_state.home_index = add(51.53, -0.08);
    int other = add(40.78, -73.97);
    // Set first, so the test can see the measurement clear it.
    overlays.path_drawn = 1;
    auto before = screen_copy();
    EXPECT_EQ(trace_path(other), 1);
    EXPECT_EQ(path_data.path_pixel_count, 0);
    EXPECT_EQ(selection_state.end_index, -1);
    EXPECT_EQ(path_data.last_path.distance, 0);
    EXPECT_EQ(overlays.path_drawn, 0);   // nothing for DATA
    // The measured heading shows at row 1 after an arrow character, \x1A, with the degree sign
    // after it.
    EXPECT_EQ(cells(1, 16, 5), std::string("\x1A") + heading_text(path_data.path_solution.heading).text + "\xF8");
    char miles[8];
    snprintf(miles, sizeof miles, "%5ld", (long)(path_data.path_solution.arc_miles + 0.5));
    EXPECT_EQ(cells(2, 73, 5), miles);
    EXPECT_EQ(map_changes(before), 0);
}

TEST_F(PathTrace, JourneyShowsTheRunningTotal) {
    modes.multipath_mode = 1;
    city_table.count = 0;
    selection_state.home_index = add(51.53, -0.08);
    selection_state.end_index = add(40.78, -73.97);
    // 1000.4 shows as " 1000": rounded and right-aligned in five cells.
    show_distance(1000.4);
    EXPECT_EQ(cells(2, 73, 5), " 1000");
    // Capped at 12429.9, the second leg brings the total to 13430.3, shown as "13430" over two
    // legs.
    show_distance(20000.0);   // a leg counts at most 12429.9
    EXPECT_EQ(path_data.journey_legs, 2);
    EXPECT_EQ(cells(2, 73, 5), "13430");
    // measuring is not a leg
    show_distance(500, true);
    EXPECT_EQ(path_data.journey_legs, 2);
    EXPECT_EQ(cells(2, 73, 5), "  500");
    // a new journey starts from nothing
    modes.multipath_mode = 0;
    // With multipath mode off, the distance shows alone. The next distance in multipath mode then
    // starts a new journey at one leg.
    selection_state.end_index = 1;
    show_distance(10);
    modes.multipath_mode = 1;
    show_distance(250);
    EXPECT_EQ(path_data.journey_legs, 1);
    EXPECT_EQ(cells(2, 73, 5), "  250");
    modes.multipath_mode = 0;
}

TEST_F(PathTrace, MeasuringNearlyAntipodalPointsIsDoubtful) {
    struct Case {
        int great_circle;
        const char* miles;
    };
    const Case cases[] = {{0, "12430"}, {1, "24860"}};
    for (const Case& c : cases) {
        modes.great_circle_mode = c.great_circle;
        city_table.count = 0;
        selection_state.home_index = add(0, 0);
        int other = add(0.1, 179.9);
        EXPECT_EQ(trace_path(other), 1);
        EXPECT_EQ(cells(1, 21, 3), "?? ");
        EXPECT_EQ(cells(2, 73, 5), c.miles);
    }
}

TEST_F(PathTrace, DistanceReadOutInThreeUnits) {
    struct Case {
        double miles;
        int great_circle;
        const char *mi, *nm, *km;
    };
    // Miles are rounded, nautical miles truncated and kilometres rounded. 3470.4 miles is 3015.7
    // nautical, shown as 3015, and 5585.07 km, shown as 5585. 0.4 miles is 0.64 km, shown as 1.
    // 12430 is held at 12429.9, which rounds back to 12430 miles.
    const Case cases[] = {
        {3470.4, 0, " 3470", "  3015", "  5585"},
        {0.4, 0, "    0", "     0", "     1"},
        {12430.0, 0, "12430", " 10801", " 20004"},   // held at 12429.9
        {24859.82, 1, "24860", " 21602", " 40008"},
        {123456.0, 1, "123456", "107280", "198683"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.miles);
        modes.great_circle_mode = c.great_circle;
        show_distance(c.miles);
        // From 100000 miles up the figure needs six cells, starting one column further left.
        std::string mi = c.miles < 100000 ? cells(2, 73, 5) : cells(2, 72, 6);
        EXPECT_EQ(mi, c.mi);
        EXPECT_EQ(cells(3, 72, 6), c.nm);
        EXPECT_EQ(cells(4, 72, 6), c.km);
    }
}

TEST_F(PathTrace, EquidistantCirclePointsLieAtTheRadius) {
    struct Case {
        double lat, lon;
        int radius;
    };
    const Case cases[] = {{40, -74, 1000}, {60, 20, 2500}, {-10, 100, 5000}, {70, 0, 3500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        SetUp();
        int centre = add(c.lat, c.lon);
        trace_equidistant_circle(centre, c.radius);
        // Each pixel is turned back to spherical angles and its distance from the centre found by
        // the spherical cosine rule. None may lie more than 120 miles beyond the radius.
        ASSERT_GT(path_data.path_pixel_count, 40);
        double theta0, phi0;
        MapPoint m = city_entry(centre).map_point;
        pixel_to_spherical(m.x, m.y, &theta0, &phi0);
        int far = 0;
        for (int i = 0; i < path_data.path_pixel_count; i++) {
            double t, p;
            pixel_to_spherical(path_data.path_pixels[i].x, path_data.path_pixels[i].y, &t, &p);
            double cosd = std::cos(theta0) * std::cos(t) + std::sin(theta0) * std::sin(t) * std::cos(p - phi0);
            // The cosine is kept within -1 to 1 so that rounding never takes acos out of its
            // domain.
            double miles = std::acos(std::fmax(-1.0, std::fmin(1.0, cosd))) * SPHERE_RADIUS_MILES;
            // joins along a row lie inside; none lies outside by more than a pixel or two
            if (miles > c.radius + 120) far++;
        }
        EXPECT_EQ(far, 0);
        for (int i = 0; i < path_data.path_pixel_count; i++) EXPECT_EQ(vga_get_pixel(path_data.path_pixels[i].x, path_data.path_pixels[i].y), CIRCLE_COLOUR);
    }
}

TEST_F(PathTrace, EquidistantCircleEraseOrSave) {
    modes.cities_only = 0;
    modes.equidist_mode = 1;
    for (int save = 0; save < 2; save++) {
        SCOPED_TRACE(save);
        SetUp();
        modes.cities_only = 0;
        modes.equidist_mode = 1;
        // some ice under the circle's south side
        vga_set_color(6);
        vga_rectangle(VGA_FILL, 250, 180, 400, 190);
        auto before = screen_copy();
        int centre = add(60, 30);
        selection_state.home_index = centre;
        // draw_equidistant_circle waits for a key. S keeps the circle; Enter erases it and puts
        // the map back.
        ASSERT_EQ(headless_load_script(save ? "wait 2t\nkey S\nwait 3t\n" : "wait 2t\nkey Enter\nwait 3t\n"), 0);
        draw_equidistant_circle(centre, 1500);
        auto after = screen_copy();
        int changed = 0, ice_kept = 0, ocean_marked = 0;
        for (int y = MAP_TOP; y <= MAP_BOTTOM; y++)
            for (int x = MAP_LEFT; x <= MAP_RIGHT; x++) {
                int a = before[y * VGA_WIDTH + x], b = after[y * VGA_WIDTH + x];
                changed += a != b;
                // Kept circle pixels change colour-6 pixels to 2 and mark other pixels with 6.
                // Both counts come from the before and after copies.
                ice_kept += a == 6 && b == 2;
                ocean_marked += a != 6 && b == 6;
            }
        if (save) {
            EXPECT_GT(ice_kept, 10);       // the circle over ice in colour 2
            EXPECT_GT(ocean_marked, 100);  // elsewhere in colour 6
        } else {
            EXPECT_EQ(changed, 0);
        }
        // Either way the Home selection is cleared and the pixel list emptied.
        EXPECT_EQ(selection_state.home_index, -1);
        EXPECT_EQ(path_data.path_pixel_count, 0);
        finish_script();
    }
    modes.equidist_mode = 0;
}

TEST_F(PathTrace, LastDataLine) {
    struct Case {
        LastPath p;
        int unit;
        const char* text;
    };
    // LastPath fields run pole latitude, pole longitude, crossing angle, distance. Unit 1 shows
    // miles and 2 kilometres, so 3470.4 miles reads 5585km. Spaces go before "Lond:" to make the
    // longitude up to seven characters: -140.25 needs none, 40.00 two and 5.00 three.
    const Case cases[] = {
        {{23.5f, -140.25f, 66.5f, 3470.4f}, 1, "EqXing=66.5\xF8 Dist= 3470mi Latd: 23.50\xF8Lond: -140.25\xF8"},
        {{23.5f, 40.0f, 66.5f, 3470.4f}, 2, "EqXing=66.5\xF8 Dist= 5585km Latd: 23.50\xF8  Lond: 40.00\xF8"},
        {{0.0f, 5.0f, 90.0f, 12430.0f}, 1, "EqXing=90.0\xF8 Dist=12430mi Latd:  0.00\xF8   Lond:  5.00\xF8"},
        {{10.0f, -5.0f, 80.0f, 100.0f}, 1, "EqXing=80.0\xF8 Dist=  100mi Latd: 10.00\xF8  Lond: -5.00\xF8"},
    };
    for (const Case& c : cases) {
        char text[96];
        last_data_text(c.p, c.unit, text, sizeof text);
        EXPECT_STREQ(text, c.text);
    }
}

TEST_F(PathTrace, DataPanelMarksThePoleAndPutsItBack) {
    // an equatorial path: its pole is shown on the other side
    path_data.last_path = LastPath{90.0f, 30.0f, 0.0f, 24901.55f};
    auto before = screen_copy();
    ASSERT_EQ(headless_load_script("press Shift\nwait 3t\nrelease Shift\n"), 0);
    // the plus at -150 degrees, the top edge of the screen area
    int c, r;
    // The marker is placed for the pole at longitude -150, half a turn from the stored 30, and its
    // centre is (95, 105).
    LastPath shown{90.0f, -150.0f, 0.0f, 0.0f};
    pole_marker_centre(shown, &c, &r);
    EXPECT_EQ(c, 95);
    EXPECT_EQ(r, 105);
    show_last_data(0);
    // After show_last_data the stored pole longitude itself reads -150.
    EXPECT_FLOAT_EQ(path_data.last_path.pole_lon, -150.0f);
    // Counting starts 5 rows above MAP_TOP, so the band over the map must also be put back.
    EXPECT_EQ(map_changes(before, MAP_TOP - 5), 0);
    finish_script();
}

}  // namespace
