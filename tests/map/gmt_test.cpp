/*
 * Tests the GMT clock: zone times from longitude, stepping GMT with the Home and End local times
 * wrapping round the day, the EquiDist centre time, the city-time readout and the stepping dialog.
 * The fixture installs the built-in cities and clears both local times before each test, then
 * resets GMT, the local times and the heading and EquiDist modes after it. The queued Space key
 * gives input waits a key that has been let go.
 */
#include "paths/gmt_clock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "state/city_table.h"
#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"
#include "map/overlays.h"
#include "ui/dialog_pictures.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"
#include "../support/machine_setup.h"
#include "state/overlays.h"
#include "state/selection.h"
#include "../support/text_cells.h"

namespace {

class GmtClock : public MachineTest {
protected:
    void prepare() override {
        install_builtin_cities(0);
        // -1 marks a local time as unset; the stepping cases show an End of -1 left untouched.
        selection_state.home_time = selection_state.end_time = -1;
        forget_home_end();
        ASSERT_EQ(headless_load_script("key Space\n"), 0);
    }
    void finish() override {
        modes.gmt_time = 0;
        selection_state.home_time = selection_state.end_time = -1;
        modes.heading_mode = modes.equidist_mode = 0;
    }
};

// Zone times are hours times 100, counted ahead going east: -75 / 15 is -5 hours, so 2400 - 500 =
// 1900. A longitude exactly on a half-zone line, 7.5 or -7.5, goes to the zone west of it, and
// both 180 and -180 give 1200.
TEST(ZoneOfLongitude, ZonesAreFifteenDegreesWideWithTheBoundaryWest) {
    struct Case {
        double longitude;
        int zone;
    } cases[] = {
        {0, 0},       {7.5, 0},     {7.6, 100},    {-7.5, 2300}, {-7.4, 0},
        {172.5, 1100}, {172.6, 1200}, {180, 1200},  {-180, 1200}, {-172.4, 1300},
        {-75, 1900},  {22.6, 200},
    };
    for (const Case& c : cases) EXPECT_EQ(zone_time_of_longitude(c.longitude), c.zone) << c.longitude;
}

// Each step moves GMT and every set local time by one hour, wrapping at 2400: 2330 up is 30, and
// 40 down is 2340.
TEST_F(GmtClock, SteppingWrapsGmtAndLocalTimes) {
    struct Case {
        int gmt, home, end, direction, gmt_after, home_after, end_after;
    } cases[] = {
        {0, 0, -1, -1, 2300, 2300, -1},       // down from midnight
        {2300, 2330, 1030, +1, 0, 30, 1130},  // up past midnight, half-hour zone
        {1700, 2240, 2350, +1, 1800, 2340, 50},  // late evening stays before midnight
        {100, 40, 2320, -1, 0, 2340, 2220},
        {1200, 30, 2300, -1, 1100, 2330, 2200},
    };
    for (const Case& c : cases) {
        modes.gmt_time = c.gmt;
        selection_state.home_time = c.home;
        selection_state.end_time = c.end;
        step_gmt(c.direction);
        EXPECT_EQ(modes.gmt_time, c.gmt_after);
        EXPECT_EQ(selection_state.home_time, c.home_after);
        EXPECT_EQ(selection_state.end_time, c.end_after);
    }
    // Text rows 2, 3 and 4 from column 52 show GMT, Home and End as left by the last case.
    EXPECT_EQ(cells(2, 52, 4), "1100");
    EXPECT_EQ(cells(3, 52, 4), "2330");
    EXPECT_EQ(cells(4, 52, 4), "2200");
}

TEST_F(GmtClock, CentreTimeFollowsTheWindowCityInEquiDist) {
    modes.equidist_mode = 1;
    selection_state.window_city = 0;
    modes.gmt_time = 500;
    int zone = city_entry(0).zone_time;
    step_gmt(+1);
    EXPECT_EQ(modes.gmt_time, 600);
    // With EquiDist on, Home becomes the window city's local time at the new GMT, shown
    // zero-padded on row 3.
    EXPECT_EQ(selection_state.home_time, local_time(zone));
    char shown[16];
    std::snprintf(shown, sizeof shown, "%04d", selection_state.home_time);
    EXPECT_EQ(cells(3, 52, 4), shown);
}

// GMT 1200 plus zone 530 gives 1730, shown as (530PM) padded to eight cells; noon and morning
// times blank those cells over the previous case, and 300 plus 2200 wraps to 0100.
TEST_F(GmtClock, CityTimeWithTheAfternoonInTwelveHourForm) {
    int c = 5;
    struct Case {
        int gmt, zone;
        const char* time;
        const char* pm;
    } cases[] = {
        {1200, 530, "1730", "(530PM) "},
        {2300, 0, "2300", "(1100PM)"},
        {1300, 0, "1300", "(100PM) "},
        {1200, 0, "1200", "        "},   // noon, and blanks over the older text
        {300, 2200, "0100", "        "},
    };
    for (const Case& k : cases) {
        modes.gmt_time = k.gmt;
        city_entry(c).zone_time = (int16_t)k.zone;
        show_city_time(c);
        EXPECT_EQ(cells(1, 52, 4), k.time) << k.gmt << " " << k.zone;
        EXPECT_EQ(cells(1, 56, 8), k.pm) << k.gmt << " " << k.zone;
    }
    EXPECT_EQ(cells(1, 1, 12), std::string(city_entry(c).name, 12));
}

TEST_F(GmtClock, DialogStepsByKeysAndHeldButton) {
    draw_dialog_pictures();
    vga_set_color(4);
    vga_rectangle(VGA_FILL, 0, 0, 639, 479);
    std::vector<uint8_t> before = screen_copy();
    // two up by keys, one down by arrow, then Enter
    ASSERT_EQ(headless_load_script("key Space\nwait 2t\ntype ++\nkey Right\nwait 2t\nkey Enter\n"), 0);
    // Keys ++ step up twice and Right steps down once from 0, leaving 100; the dialog must restore
    // the screen it covered.
    set_gmt_dialog(354, 48);
    EXPECT_EQ(modes.gmt_time, 100);
    std::vector<uint8_t> after = screen_copy();
    for (int y = 100; y <= 150; y++)
        for (int x = 350; x <= 440; x++) ASSERT_EQ(after[y * VGA_WIDTH + x], before[y * VGA_WIDTH + x]);

    // the right part held for a while steps down repeatedly; a click in the
    // middle ends
    modes.gmt_time = 0;
    ASSERT_EQ(headless_load_script("wait 2t\nmouse 430 120\ndown left\nwait 12t\nup left\n"
                                   "wait 2t\nmouse 392 120\nclick 392 120\n"),
              0);
    // Holding the right part for 12 ticks steps down from 0 through 2300; the bounds allow three
    // to five steps.
    set_gmt_dialog(354, 48);
    EXPECT_GE(modes.gmt_time, 1900);
    EXPECT_LE(modes.gmt_time, 2100);
}

}  // namespace
