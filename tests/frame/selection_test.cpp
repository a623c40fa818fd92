/*
 * Tests picking map points: stepping through nearby city dots, the Home/End chooser, radius
 * stepping and its panel, the heading dial, and surface points with their time zone. The fixture's
 * prepare override clears overlay, selection and path state, fills the screen with colour 4 and
 * installs three cities: Alpha and Beta 3 pixels apart on row 200, and Gamma far off at 450,300.
 * Tests that wait for input first queue mouse and key events with run_script, then call the
 * function under test, and end with finish_script before the next script.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "state/city_table.h"
#include "cities/city_window.h"
#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"
#include "app/point_selection.h"
#include "paths/path_tracer.h"
#include "geo/projection.h"
#include "map/overlays.h"
#include "ui/dialog_pictures.h"
#include "ui/input_waits.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"
#include "../support/machine_setup.h"
#include "../support/scripts.h"
#include "state/overlays.h"
#include "state/selection.h"

namespace {

class Selection : public MachineTest {
protected:
    void prepare() override {
        overlays.names_shown = 0;
        forget_home_end();
        // With no previous search and no previous press point, the first select_city_point call in
        // each test starts a fresh search instead of stepping on from an earlier test.
        selection_state.search_cursor = -1;
        selection_state.last_press_x = selection_state.last_press_y = -1;
        reset_path_state();
        uint8_t* p = vga_pixels_mut();
        // Colour 4 everywhere lets later checks tell a restored area from a drawn one; the chooser
        // test expects 4 at 200,340 after the chooser closes.
        for (int i = 0; i < VGA_WIDTH * VGA_HEIGHT; i++) p[i] = 4;
        city_table.count = 0;
        // Alpha and Beta are close enough that one press at 301,200 lies near both, which the
        // stepping test needs.
        add("Alpha", 300, 200);
        add("Beta", 303, 200);
        add("Gamma", 450, 300);
        mouse_cursor(1);
    }

    // Appends a record at index count, then bumps count. Latitude and longitude come from
    // pixel_to_degrees on the same pixel stored in map_point, so the two always agree.
    static void add(const char* name, int x, int y) {
        CityRecord& c = city_entry(city_table.count++);
        set_padded_field(c.name, CITY_NAME_LENGTH, name);
        set_padded_field(c.description, DESCRIPTION_LENGTH, "");
        set_padded_field(c.nation, NATION_LENGTH, "Nowhere");
        double lat, lon;
        pixel_to_degrees(x, y, &lat, &lon);
        c.latitude = (float)lat;
        c.longitude = (float)lon;
        c.map_point = MapPoint{(int16_t)x, (int16_t)y};
        c.zone_time = 0;
        c.label_place = 0;
    }
};

// From 301,200 the presses give Alpha, then Beta, then -1, then Alpha again. Each fresh search
// here returns the closer dot first: from 303,203 Beta is 3 away and Alpha about 4.2, so Beta
// comes first.
TEST_F(Selection, RepeatedPressesStepThroughCloseDots) {
    modes.equidist_mode = 1;   // the pick returns the city without the chooser
    EXPECT_EQ(select_city_point(301, 200, 1), 0);
    EXPECT_EQ(select_city_point(301, 200, 1), 1);
    EXPECT_EQ(select_city_point(301, 200, 1), -1);   // nothing after Beta
    EXPECT_EQ(select_city_point(301, 200, 1), 0);
    // a press 1 pixel away goes on stepping; 2 pixels away starts again
    EXPECT_EQ(select_city_point(301, 201, 1), 1);
    EXPECT_EQ(select_city_point(301, 203, 1), 0);
    EXPECT_EQ(select_city_point(303, 203, 1), 1);
    // 9 or more from every dot: nothing, and the mode box flashes
    EXPECT_EQ(select_city_point(450, 309, 1), -1);
    EXPECT_EQ(vga_get_pixel(392, 382), 0);
    EXPECT_EQ(select_city_point(450, 308, 1), 2);
    // above and below the map strip
    EXPECT_EQ(select_city_point(300, 101, 1), -1);
    EXPECT_EQ(select_city_point(300, 379, 1), -1);
}

TEST_F(Selection, ChooserAnswersByWhereTheButtonIsReleased) {
    struct Case {
        int y, choice;
    };
    // The release row picks the answer: up to 332 gives 0 (Home), 333 to 347 gives -1, and 348 and
    // below give 1 (End).
    const Case cases[] = {{320, 0}, {332, 0}, {333, -1}, {343, -1}, {347, -1}, {348, 1}, {365, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        // Both clicks are cleared, so each case starts with neither Home nor End set and only the
        // chosen one takes x 400.
        selection_state.home_click = selection_state.end_click = MapPoint{-1, -1};
        auto before = std::string((const char*)vga_pixels(), VGA_WIDTH * VGA_HEIGHT);
        run_script("down left\nwait 2t\nmouse 243 " + std::to_string(c.y) + "\nwait 2t\nup left\nwait 1t\n");
        EXPECT_EQ(home_end_chooser(-1, 400, 250), c.choice);
        EXPECT_EQ(selection_state.home_click.x, c.choice == 0 ? 400 : -1);
        EXPECT_EQ(selection_state.end_click.x, c.choice == 1 ? 400 : -1);
        // the chooser's area is put back
        EXPECT_EQ(vga_get_pixel(200, 340), 4);
        finish_script();
    }
}

// Releasing on row 320 chooses Home. commit_point then sets home_index to Gamma (2) and draws a
// colour-10 marker on its dot.
TEST_F(Selection, PickingTheHomeCityAgainCancelsHome) {
    run_script("down left\nwait 2t\nmouse 243 320\nwait 2t\nup left\nwait 1t\n");
    int r = select_city_point(450, 300, 1);
    EXPECT_EQ(r, 502);
    commit_point(r);
    EXPECT_EQ(selection_state.home_index, 2);
    EXPECT_EQ(vga_get_pixel(450, 300), 10);
    finish_script();
    // again, released on Neither: Home is gone and its marker with it
    run_script("down left\nwait 2t\nmouse 243 343\nwait 2t\nup left\nwait 1t\n");
    // A press 2 pixels from Gamma, released on row 343, returns the city but clears Home and
    // removes the marker.
    EXPECT_EQ(select_city_point(452, 300, 1), 2);
    EXPECT_EQ(selection_state.home_index, -1);
    EXPECT_NE(vga_get_pixel(450, 300), 10);
    finish_script();
}

TEST_F(Selection, RadiusStepsStayOnMultiplesOf25WithinTheUnitsRange) {
    struct Case {
        int radius, direction, step, maximum, expected;
    };
    // In these cases the radius stops at 400 going down and at the maximum going up. Otherwise it
    // moves to the next multiple of the step in that direction: 410 up by 25 gives 425, 437 down
    // by 25 gives 425, and 9600 up by 100 stops at the maximum 9650, even though 9650 is not a
    // multiple of 100.
    const Case cases[] = {
        {425, -1, 100, 6000, 400}, {400, -1, 25, 6000, 400},   {437, -1, 25, 6000, 425},
        {410, 1, 25, 6000, 425},   {5990, 1, 25, 6000, 6000},  {6000, 1, 100, 6000, 6000},
        {9600, 1, 100, 9650, 9650}, {1000, 1, 100, 6000, 1100}, {1000, -1, 25, 6000, 975},
    };
    for (const Case& c : cases)
        EXPECT_EQ(step_radius(c.radius, c.direction, c.step, c.maximum), c.expected)
            << c.radius << " " << c.direction << " " << c.step;
}

TEST_F(Selection, RadiusPanelKeysAndUnitChange) {
    struct Case {
        int unit, kept;
        const char* keys;
        int expected;
    };
    // In these cases Down adds 100, Right adds 25 and Up subtracts: 1000 becomes 1100 and then
    // 1125. With unit 1 the value is held at 6000, and with unit 2 at 9650.
    const Case cases[] = {
        {1, 1000, "key Down\nkey Right\n", 1125},
        {1, 425, "key Up\nkey Up\n", 400},
        {1, 5950, "key Down\ntype +\n", 6000},
        {2, 9600, "key Down\n", 9650},
        // miles after kilometres: the kept radius is brought into range first
        {1, 9000, "", 5592},
        {1, 1000, "key Esc\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        modes.distance_unit = c.unit;
        selection_state.chosen_radius = c.kept;
        // The script ends with Enter when a radius is expected and Esc when 0 is, so the panel
        // closes in every case.
        run_script(std::string("wait 2t\n") + c.keys + "wait 1t\nkey " + (c.expected ? "Enter" : "Esc") + "\nwait 2t\n");
        EXPECT_EQ(radius_panel(2, 450, 300), c.expected);
        finish_script();
    }
}

TEST_F(Selection, HeadingDialTurnsAndWraps) {
    // Per the trailing comment, Right adds 1 and Up subtracts 10, wrapping through 0. Enter
    // returns 1 with Home set to city 2 and End set to the extra slot at city_table.count +
    // END_POINT_OFFSET.
    modes.heading_mode = 1;
    selection_state.chosen_heading = 359;
    run_script("wait 2t\nkey Right\nkey Right\nkey Up\nwait 1t\nkey Enter\nwait 2t\n");
    EXPECT_EQ(heading_dial(2, 450, 300), 1);
    EXPECT_EQ(selection_state.chosen_heading, 351);   // 359 + 1 = 0, + 1, - 10
    EXPECT_EQ(selection_state.home_index, 2);
    EXPECT_EQ(selection_state.end_index, city_table.count + END_POINT_OFFSET);
    EXPECT_EQ(path_data.pole_start, 0);
    finish_script();
    // on the map's top edge the heading is held at 180
    selection_state.chosen_heading = 40;
    run_script("wait 2t\nkey Right\nwait 1t\nkey Enter\nwait 2t\n");
    // Row 103 is the map's top edge. There the dial holds the heading at 180 and sets pole_start.
    EXPECT_EQ(heading_dial(2, 450, 103), 1);
    EXPECT_EQ(selection_state.chosen_heading, 180);
    EXPECT_EQ(path_data.pole_start, 1);
    finish_script();
    run_script("wait 2t\nkey Esc\nwait 2t\n");
    EXPECT_EQ(heading_dial(2, 450, 300), -1);
    finish_script();
}

TEST_F(Selection, SurfacePointsTakeTheZoneOfTheirLongitude) {
    modes.cities_only = 0;
    modes.equidist_mode = 1;
    struct Case {
        int x, zone;
    };
    // columns 331 and 309 lie 7 1/3 degrees from Greenwich, 332 and 308 at 8
    const Case cases[] = {{331, 0}, {332, 100}, {309, 0}, {308, 2300}, {50, 1200}, {590, 1200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(select_surface_point(c.x, 200), city_table.count + HOME_POINT_OFFSET);
        EXPECT_EQ(city_entry(city_table.count + HOME_POINT_OFFSET).zone_time, c.zone);
        EXPECT_EQ(city_entry(city_table.count + HOME_POINT_OFFSET).map_point.x, c.x);
    }
}

// Presses up to 5 columns outside the map are moved onto column 50 or 590, and a press below row
// 375 is moved up to it. Presses at 40, at 600 or above the strip (row 96) are refused with -1.
TEST_F(Selection, SurfacePressesBesideTheMapArePulledOnto) {
    modes.cities_only = 0;
    modes.equidist_mode = 1;
    EXPECT_EQ(select_surface_point(45, 200), city_table.count);
    EXPECT_EQ(city_entry(city_table.count).map_point.x, 50);
    EXPECT_EQ(select_surface_point(595, 380), city_table.count);
    EXPECT_EQ(city_entry(city_table.count).map_point.x, 590);
    EXPECT_EQ(city_entry(city_table.count).map_point.y, 375);
    EXPECT_EQ(select_surface_point(40, 200), -1);
    EXPECT_EQ(select_surface_point(600, 200), -1);
    EXPECT_EQ(select_surface_point(300, 96), -1);
}

}  // namespace
