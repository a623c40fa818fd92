/*
 * Checks interactive sea-lane plotting on the world map, driven by headless scripts of keys, mouse
 * moves and waits. Each test loads a script, runs plot_sea_lane and finish_script in that order,
 * then inspects the recorded route in path_data, the per-point mileage in sea_lane(), the screen
 * pixels and the palette. The fixture paints every map pixel from its position, so any pixel the
 * plotter fails to put back shows up when map_area is compared before and after. Rows 105 and 375
 * are the poles, row 240 is the equator, and columns 50 and 590 are the dateline edges.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"
#include "geo/earth.h"
#include "map/overlays.h"
#include "map/world_map.h"
#include "sealanes/sea_lanes.h"
#include "ui/dialog_pictures.h"
#include "ui/input_waits.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"
#include "../support/machine_setup.h"
#include "state/controls.h"
#include "state/overlays.h"
#include "state/path.h"

namespace {

// Miles of one step at the equator (row 240) north-south or east-west.
const double EQUATOR_STEP = 45.96 + 0.1536;

class SeaLanes : public MachineTest {
protected:
    void prepare() override {
        // SIGALRM's default action ends the process, so a plot that never returns stops the run
        // after 120 seconds.
        alarm(120);
        modes.cities_only = 0;
        save_unders.map_under_city_window.saved = 0;
        // every pixel of the map gets a colour from its position, so a
        // pixel put back wrongly shows
        uint8_t* p = vga_pixels_mut();
        for (int y = 0; y < VGA_HEIGHT; y++)
            for (int x = 0; x < VGA_WIDTH; x++) p[y * VGA_WIDTH + x] = (uint8_t)pattern(x, y);
        mouse_cursor(1);
    }

    // Copies the map rectangle x 50..590, y 105..375 row by row (541 × 271 = 146,611 bytes);
    // whole-vector equality then proves that every pixel was restored.
    static std::vector<uint8_t> map_area() {
        std::vector<uint8_t> v;
        const uint8_t* p = vga_pixels();
        for (int y = 105; y <= 375; y++)
            for (int x = 50; x <= 590; x++) v.push_back(p[y * VGA_WIDTH + x]);
        return v;
    }
    static int pixel(int x, int y) { return vga_get_pixel(x, y); }
    // Gives values 0..12 only, never the route colour 13, so a route pixel cannot be mistaken for
    // background. For example, (321, 240) gives 2247 + 720 + 64 = 3031, and 3031 % 13 = 2.
    static int pattern(int x, int y) { return (x * 7 + y * 3 + x / 5) % 13; }
    // Runs a whole route: the script starts with the mouse on the map.
    static void plot(const std::string& script) {
        // ASSERT inside a helper returns only from plot, so a script that fails to load skips the
        // plotting and the test carries on to its later checks.
        ASSERT_EQ(headless_load_script(script.c_str()), 0) << script;
        plot_sea_lane();
        finish_script();
    }
    static std::string expect_point(int x, int y, int colour) {
        return "expect pixel " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(colour) + "\n";
    }
    static void expect_route(const std::vector<std::pair<int, int>>& points) {
        // The count is asserted first so that the loop reads path_pixels only at indices the route
        // actually recorded.
        ASSERT_EQ(sea_lane().points, (int)points.size());
        for (size_t i = 0; i < points.size(); i++) {
            EXPECT_EQ(path_data.path_pixels[i].x, points[i].first) << i;
            EXPECT_EQ(path_data.path_pixels[i].y, points[i].second) << i;
        }
    }
};

// A north-south step grows linearly from 45.96 at the pole to 46.1136 at the equator. An east-west
// step scales that by cos(latitude), and a diagonal is the hypotenuse of both, with latitude taken
// half a degree on in the dy direction. For example, at_60 = 45.96 + 0.1536 × 45/135 = 46.0112.
TEST_F(SeaLanes, StepMilesByDirectionAndLatitude) {
    struct Case { int y, dx, dy; double miles; };
    const double polar = 45.96;
    const double at_60 = 45.96 + 0.1536 * (135 - 90) / 135.0;   // row 150 is 60 degrees north
    const Case cases[] = {
        {240, 1, 0, EQUATOR_STEP},
        {240, 0, -1, EQUATOR_STEP},
        {240, 1, 1, std::sqrt(2.0) * EQUATOR_STEP * std::sqrt((1 + std::pow(std::cos(0.5 / DEGREES_PER_RADIAN), 2)) / 2)},
        {105, 0, -1, polar},
        {150, -1, 0, at_60 * 0.5},
        {330, 0, 1, at_60},
        {150, 1, -1, std::hypot(at_60, at_60 * std::cos(60.5 / DEGREES_PER_RADIAN))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        EXPECT_NEAR(sea_lane_step_miles(c.y, c.dx, c.dy), c.miles, 1e-6);
    }
}

// Ten east steps give 10 × 46.1136 = 461.136, shown as 461. Key k shows 742, which is about
// 461.136 × 1.609, two columns to the right and blanks the first field. Key m brings 461 back.
TEST_F(SeaLanes, KeyedLaneShowsRunningDistanceAndEraseRestoresEveryPixel) {
    auto before = map_area();
    // ten steps east along the equator, then Esc and Erase
    plot("wait 2t\nkey Enter\nwait 2t\ntype 6666666666\nwait 2t\n"
         "expect text 2 72 \"   461\"\n"
         "expect text 30 74 \"<U>ndo\"\n" +
         expect_point(320, 240, 13) + expect_point(330, 240, 13) +
         "key k\nwait 8t\nexpect text 4 72 \"   742\"\nexpect text 2 72 \"      \"\n"
         "key m\nwait 8t\nexpect text 2 72 \"   461\"\n"
         "key Esc\nwait 3t\nkey Enter\nwait 3t\n");
    expect_route({{320, 240}, {321, 240}, {322, 240}, {323, 240}, {324, 240}, {325, 240},
                  {326, 240}, {327, 240}, {328, 240}, {329, 240}, {330, 240}});
    // route_miles is cumulative per point, so index 4 holds four equator steps, about 184.45.
    EXPECT_NEAR(sea_lane().miles, 10 * EQUATOR_STEP, 1e-3);
    EXPECT_NEAR(sea_lane().route_miles[4], 4 * EQUATOR_STEP, 1e-3);
    EXPECT_EQ(map_area(), before);
    // Plotting leaves mouse speed at 3, the palette entry 15 colour, and the pointer on the last
    // route point.
    EXPECT_EQ(controls.mouse_speed, 3);
    EXPECT_EQ(sea_lane().active, 0);
    EXPECT_EQ(vga_palette()[15], vga_rgb(60, 58, 0));
    int x, y;
    mouse_state(&x, &y);
    EXPECT_EQ(x, 330);
    EXPECT_EQ(y, 240);
}

TEST_F(SeaLanes, SaveRecoloursTheWholeRoute) {
    // Each 3 steps diagonally down-right, from (300, 200) to (304, 204). After S all five points
    // carry colour 2 instead of route colour 13.
    plot("wait 2t\nmouse 300 200\nwait 1t\nclick 300 200\nwait 2t\ntype 3333\nkey Esc\nwait 3t\nkey S\nwait 3t\n");
    for (int i = 0; i <= 4; i++) EXPECT_EQ(pixel(300 + i, 200 + i), 2) << i;
}

TEST_F(SeaLanes, UndoTakesBackEveryPointToTheStart) {
    auto before = map_area();
    // Keys 6, 6, 9 reach (323, 239). Three u's remove all three steps and restore their
    // background, the total reads 0 and the Undo label is blanked. A fourth u keeps the start, and
    // a mouse move adds one step that the next u removes again.
    plot("wait 2t\nkey Enter\nwait 2t\ntype 669\nwait 2t\ntype uuu\nwait 2t\n" + expect_point(321, 240, pattern(321, 240)) +
         expect_point(323, 239, pattern(323, 239)) +
         "expect text 2 72 \"     0\"\n"
         "expect text 30 74 \"      \"\n"
         // one more undo leaves the start in place
         "type u\nwait 2t\n" + expect_point(320, 240, 13) +
         "mouse 400 400\nwait 1t\n"   // moves once, towards the pointer
         "type u\nwait 2t\nexpect text 2 72 \"     0\"\nkey Esc\nwait 3t\n");
    EXPECT_EQ(sea_lane().points, 1);
    EXPECT_EQ(map_area(), before);
}

TEST_F(SeaLanes, UndoRestoresTheCoveredColourAndTheTotal) {
    // The 3 goes to (324, 241) and u removes it, so the total is 3 × 46.1136 = 138.34, shown as
    // 138.
    plot("wait 2t\nkey Enter\nwait 2t\ntype 6663\nwait 2t\ntype u\nwait 2t\n"
         "expect text 2 72 \"   138\"\n"
         "key Esc\nwait 3t\nkey S\nwait 3t\n");
    expect_route({{320, 240}, {321, 240}, {322, 240}, {323, 240}});
    EXPECT_NEAR(sea_lane().miles, 3 * EQUATOR_STEP, 1e-3);
    EXPECT_EQ(pixel(324, 241), pattern(324, 241));
}

TEST_F(SeaLanes, CornerOfTwoOrthogonalStepsCountsAsOneDiagonal) {
    // East then north would make an L-shaped corner at (322, 240). That corner point is dropped
    // and replaced by one diagonal from (321, 240), and its pixel is restored.
    plot("wait 2t\nkey Enter\nwait 2t\ntype 668\nwait 2t\n" + expect_point(322, 240, pattern(322, 240)) +
         "key Esc\nwait 3t\nkey S\nwait 3t\n");
    expect_route({{320, 240}, {321, 240}, {322, 239}});
    EXPECT_NEAR(sea_lane().miles, EQUATOR_STEP + sea_lane_step_miles(239, 1, 1), 1e-3);
    EXPECT_EQ(pixel(322, 240), pattern(322, 240));
    // the route goes on from the corner point: straight on, then back
    plot("wait 2t\nkey Enter\nwait 2t\ntype 6864\nwait 2t\nkey Esc\nwait 3t\nkey S\nwait 3t\n");
    expect_route({{320, 240}, {321, 239}, {322, 239}, {321, 239}});
    EXPECT_NEAR(sea_lane().route_miles[1], sea_lane_step_miles(239, 1, 1), 1e-3);
}

// Columns 50 and 590 are the same meridian, so an east step from 590 lands on 51 and a west step
// from 50 lands on 589. The total exceeding two equator steps shows that the crossing step counts
// as real distance, not as a jump across the map.
TEST_F(SeaLanes, KeysCrossTheDatelineWithoutAGap) {
    struct Case { const char* keys; int start_x; std::vector<std::pair<int, int>> route; };
    const Case cases[] = {
        {"963", 589, {{589, 240}, {590, 239}, {51, 239}, {52, 240}}},
        {"741", 51, {{51, 240}, {50, 239}, {589, 239}, {588, 240}}},
        {"666", 589, {{589, 240}, {590, 240}, {51, 240}, {52, 240}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        std::string at = std::to_string(c.start_x) + " 240\n";
        plot("wait 2t\nmouse " + at + "wait 1t\nkey Enter\nwait 2t\n" + "type " + c.keys +
             "\nwait 2t\nexpect text 30 24 \"Use keys <7>,<4>,<1> or <9>,<6>,<3> to cross Dateline.\"\n"
             "key Esc\nwait 3t\nkey S\nwait 3t\n");
        expect_route(c.route);
        EXPECT_NEAR(sea_lane().miles, sea_lane().route_miles[3], 1e-3);
        EXPECT_GT(sea_lane().miles, 2 * EQUATOR_STEP);
    }
}

TEST_F(SeaLanes, UpOverTheNorthPoleContinuesSouthOnTheOtherSide) {
    plot("wait 2t\nmouse 200 107\nwait 1t\nkey Enter\nwait 2t\n"
         "key Up\nwait 2t\nkey Up\nwait 2t\nkey Up\nwait 2t\nkey Up\nwait 2t\n"
         "key Esc\nwait 3t\nkey S\nwait 3t\n");
    // Passing the pole moves half the map width (270 columns) to the other side: 200 becomes 470
    // on row 105, and later steps go south from there.
    expect_route({{200, 107}, {200, 106}, {470, 105}, {470, 106}, {470, 107}});
    // east of the middle the jump is to the west
    plot("wait 2t\nmouse 500 107\nwait 1t\nkey Enter\nwait 2t\ntype 88\nwait 2t\n"
         "key Esc\nwait 3t\nkey S\nwait 3t\n");
    // Columns east of the middle (320) jump west instead: 500 becomes 230.
    expect_route({{500, 107}, {500, 106}, {230, 105}});
    // the mouse goes over the same way; pulled on upwards it stays at the
    // pole row, and it comes down on the other side
    plot("wait 2t\nmouse 200 107\nwait 1t\nkey Enter\nwait 2t\nmouse 200 106\nwait 2t\nmouse 200 105\nwait 2t\n"
         "mouse 470 90\nwait 2t\nmouse 471 105\nwait 2t\nmouse 471 106\nwait 2t\n"
         "click 471 106\nwait 3t\nkey S\nwait 3t\n");
    expect_route({{200, 107}, {200, 106}, {470, 105}, {471, 106}});
}

TEST_F(SeaLanes, DownOverTheSouthPoleAndBackByDigits) {
    plot("wait 2t\nmouse 100 373\nwait 1t\nkey Enter\nwait 2t\n"
         "key Down\nwait 2t\nkey Down\nwait 2t\nkey Down\nwait 2t\ntype 2\nwait 2t\n"
         "key Esc\nwait 3t\nkey S\nwait 3t\n");
    // 2 after the crossing goes south again: back over the pole
    expect_route({{100, 373}, {100, 374}, {370, 375}, {370, 374}, {100, 375}});
}

TEST_F(SeaLanes, FastMouseMakesSinglePixelStepsAndSlowsDown) {
    plot("wait 2t\nkey Enter\nwait 2t\n"
         "mouse 330 250\nwait 2t\n"
         "expect pixel 104 443 2\n"    // speed level 2
         "mouse 340 260\nwait 2t\n"
         "expect pixel 101 443 1\n"    // level 1
         "mouse 323 242\nwait 2t\n"    // one pixel: no change
         "expect pixel 101 443 1\n"
         "click 323 242\nwait 3t\nkey Enter\nwait 3t\n");
    // The pointer jumps ten pixels, yet the route holds only one-pixel steps. The pixel at row 443
    // shows the speed level dropping to 2 and then to 1, and a one-pixel move leaves it at 1.
    expect_route({{320, 240}, {321, 241}, {322, 242}, {323, 242}});
    EXPECT_EQ(controls.mouse_speed, 3);
}

TEST_F(SeaLanes, MouseCrossesTheDatelineBothWays) {
    plot("wait 2t\nmouse 51 240\nwait 1t\nkey Enter\nwait 2t\n"
         "mouse 50 240\nwait 2t\nmouse 49 240\nwait 2t\nmouse 588 240\nwait 2t\n"
         "mouse 589 240\nwait 2t\nmouse 590 240\nwait 2t\nmouse 591 240\nwait 2t\n"
         "click 51 240\nwait 3t\nkey S\nwait 3t\n");
    // Both 50 and 590 appear as route points. The pointer at 49 is taken to 589, and at 591 it is
    // taken to 51.
    expect_route({{51, 240}, {50, 240}, {589, 240}, {588, 240}, {589, 240}, {590, 240}, {51, 240}});
    EXPECT_EQ(controls.mouse_speed, 3);
}

TEST_F(SeaLanes, EscBeforeTheStartEndsWithoutAChooser) {
    auto before = map_area();
    plot("wait 2t\nkey Esc\nwait 4t\n");
    // Only the start point exists, the map is unchanged, and no script line is left unread.
    EXPECT_EQ(sea_lane().points, 1);
    EXPECT_EQ(map_area(), before);
    EXPECT_EQ(headless_pending(), 0);
}

TEST_F(SeaLanes, RefusedInHeadingAndEquidistModes) {
    struct Case { int* flag; int x1, x2; };
    const Case cases[] = {{&modes.heading_mode, 184, 278}, {&modes.equidist_mode, 288, 382}};
    for (const Case& c : cases) {
        *c.flag = 1;
        auto before = map_area();
        reset_sea_lane();
        std::string corner = std::to_string(c.x1) + " 382 ";
        // Pressing the button lights the corner pixel in colour 11, and it returns to 0 on
        // release. No point is plotted.
        plot("down left\nwait 2t\nexpect pixel " + corner + "11\nup left\nwait 3t\nexpect pixel " + corner + "0\n");
        EXPECT_EQ(sea_lane().points, 0);
        EXPECT_EQ(map_area(), before);
        *c.flag = 0;
    }
}

TEST_F(SeaLanes, CursorWarnsNearTheLimitAndTheRouteStaysAfterIt) {
    // 1100 steps east along the equator, twice round the world
    std::string keys(1100, '6');
    std::string script = "wait 2t\nmouse 100 240\nwait 1t\nkey Enter\nwait 2t\ntype " + keys.substr(0, 1052) +
                         "\nwait 2t\nexpect palette 15 52 16 0\ntype " + keys.substr(1052) +
                         "\nwait 2t\nexpect palette 15 36 36 36\ntype u\nwait 2t\nkey Esc\nwait 3t\n";
    plot(script);
    // Stored points stop at SEA_LANE_LIMIT, but the mileage still counts all 1100 steps, within
    // 0.1.
    EXPECT_EQ(sea_lane().points, SEA_LANE_LIMIT);
    EXPECT_EQ(sea_lane().limit_passed, 1);
    EXPECT_NEAR(sea_lane().miles, 1100 * EQUATOR_STEP, 0.1);
    EXPECT_EQ(vga_palette()[15], vga_rgb(60, 58, 0));
    // no chooser: the route stays in the route colour
    EXPECT_EQ(pixel(path_data.path_pixels[500].x, path_data.path_pixels[500].y), 13);
    EXPECT_EQ(headless_pending(), 0);
}

}  // namespace
