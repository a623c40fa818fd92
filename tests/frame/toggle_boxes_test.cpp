#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cities/city_window.h"
#include "state/interaction.h"
#include "app/map_commands.h"
#include "state/modes.h"
#include "app/toggle_boxes.h"
#include "layout_screen.h"
#include "map/overlays.h"
#include "map/antipode_cross.h"

namespace {

enum { KEY_C = 1, KEY_G, KEY_T, KEY_A, KEY_P, KEY_E, KEY_S, KEY_R };

void press(int code) {
    toggle_key_code = code;
    toggle_box(0, 0);
}

// Pixels of a colour in the first or second line of a mode box's label.
int label_pixels(int box_left, int line, int colour) {
    int y1 = line == 0 ? 384 : 398;
    return count_colour(colour, box_left + 2, y1, box_left + 92, y1 + 13);
}

class ToggleBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        forget_current_marker();
        cities_only = 1;
        heading_mode = equidist_mode = great_circle_mode = drum_scroll = 0;
        city_dots_shown = grid_on = shortway_preferred = 1;
        heading_before_equidist = 0;
        antipode_shown = multipath_mode = latlong_shown = 0;
        home_index = end_index = -1;
        window_city = 0;
        mouse_left_limit = 6;
        draw_layout_screen();
    }
    void TearDown() override {
        cities_only = 1;
        heading_mode = equidist_mode = great_circle_mode = drum_scroll = 0;
        multipath_mode = latlong_shown = antipode_shown = 0;
        mouse_left_limit = 6;
    }
};

}  // namespace

TEST_F(ToggleBoxes, ClicksFindTheirBox) {
    struct Case {
        int x, y, cities, code;
    } cases[] = {
        {100, 85, 1, 1},   {50, 85, 1, 1},    {49, 85, 1, 0},   {151, 85, 1, 0},  {160, 85, 1, 0},
        {250, 85, 1, 2},   {400, 85, 1, 3},   {591, 85, 1, 4},  {592, 85, 1, 0},  {100, 78, 1, 0},
        {100, 97, 1, 0},   {200, 400, 1, 5},  {184, 400, 1, 0}, {300, 400, 1, 6}, {400, 400, 1, 7},
        {550, 400, 1, 8},  {283, 400, 1, 0},  {550, 382, 1, 0}, {550, 413, 1, 0}, {100, 405, 1, TOGGLE_SCROLL},
        {100, 405, 0, 0},  {34, 405, 1, TOGGLE_SCROLL},         {139, 405, 1, 0}, {100, 397, 1, 0},
    };
    for (const Case& k : cases) {
        cities_only = k.cities;
        EXPECT_EQ(toggle_box_at(k.x, k.y), k.code) << k.x << "," << k.y << " cities " << k.cities;
    }
}

TEST_F(ToggleBoxes, TopBoxesFlipTheirFlagsAndLights) {
    press(KEY_C);
    EXPECT_EQ(city_dots_shown, 0);
    EXPECT_EQ(vga_get_pixel(60, 87), 0);
    const MapPoint p = city_entry(40).map_point;
    EXPECT_NE(vga_get_pixel(p.x, p.y), CITY_DOT_COLOUR);
    press(KEY_C);
    EXPECT_EQ(city_dots_shown, 1);
    EXPECT_EQ(vga_get_pixel(60, 87), 10);
    EXPECT_EQ(vga_get_pixel(p.x, p.y), CITY_DOT_COLOUR);

    vga_set_color(15);
    vga_rectangle(VGA_FILL, 0, 0, 4, 4);
    press(KEY_A);
    EXPECT_EQ(antipode_shown, 1);
    EXPECT_EQ(vga_get_pixel(500, 87), 10);
    EXPECT_EQ(count_colour(0, 0, 0, 4, 4), 25);   // the corner mark is cleared
    toggle_key_code = 0;
    toggle_box(550, 85);
    EXPECT_EQ(antipode_shown, 0);
    EXPECT_EQ(vga_get_pixel(500, 87), 0);
    EXPECT_EQ(toggle_key_code, 0);

    // between two boxes nothing happens
    toggle_box(160, 85);
    EXPECT_EQ(city_dots_shown, 1);
    EXPECT_EQ(antipode_shown, 0);
}

TEST_F(ToggleBoxes, CitiesOffLeavesNoDotUnderTheMarker) {
    const MapPoint p = city_entry(25).map_point;
    move_current_marker(25);
    press(KEY_C);
    EXPECT_EQ(vga_get_pixel(p.x, p.y), city_entry(25).dot_under_colour);
    EXPECT_EQ(count_colour(13, p.x - 1, p.y - 1, p.x + 1, p.y + 1), 0);
    press(KEY_C);
    EXPECT_EQ(count_colour(13, p.x - 1, p.y - 1, p.x + 1, p.y + 1), 9);
}

TEST_F(ToggleBoxes, AntipodeOffTakesTheCrossAway) {
    std::vector<uint8_t> before(vga_pixels(), vga_pixels() + VGA_WIDTH * VGA_HEIGHT);
    press(KEY_A);
    update_antipode_cross(200, 200, 0);
    EXPECT_NE(std::vector<uint8_t>(vga_pixels(), vga_pixels() + VGA_WIDTH * VGA_HEIGHT), before);
    press(KEY_A);
    EXPECT_EQ(std::vector<uint8_t>(vga_pixels(), vga_pixels() + VGA_WIDTH * VGA_HEIGHT), before);
}

TEST_F(ToggleBoxes, GridIsRefusedWhileLatLongLinesAreShown) {
    latlong_shown = 1;
    press(KEY_G);
    EXPECT_EQ(grid_on, 1);
    EXPECT_EQ(vga_get_pixel(207, 87), 10);
    latlong_shown = 0;
    press(KEY_G);
    EXPECT_EQ(grid_on, 0);
    EXPECT_EQ(vga_get_pixel(207, 87), 0);
    press(KEY_G);
    EXPECT_EQ(grid_on, 1);
    EXPECT_EQ(vga_get_pixel(207, 87), 10);
}

TEST_F(ToggleBoxes, HeadingForcesGreatCircleAndGivesBackTheUsersChoice) {
    // ShortWay chosen: Pt/Heading forces GreatCircle, leaving restores ShortWay
    press(KEY_P);
    EXPECT_EQ(heading_mode, 1);
    EXPECT_EQ(great_circle_mode, 1);
    EXPECT_GT(label_pixels(184, 1, 6), 0);    // "Pt/Heading " lit
    EXPECT_EQ(label_pixels(184, 0, 6), 0);
    EXPECT_GT(label_pixels(496, 1, 13), 0);   // "GreatCircle" lit
    press(KEY_P);
    EXPECT_EQ(heading_mode, 0);
    EXPECT_EQ(great_circle_mode, 0);
    EXPECT_GT(label_pixels(184, 0, 6), 0);
    EXPECT_GT(label_pixels(496, 0, 13), 0);

    // GreatCircle chosen: it stays after Pt/Heading
    press(KEY_R);
    EXPECT_EQ(great_circle_mode, 1);
    EXPECT_EQ(shortway_preferred, 0);
    press(KEY_P);
    press(KEY_P);
    EXPECT_EQ(great_circle_mode, 1);
    press(KEY_R);
    EXPECT_EQ(great_circle_mode, 0);
    EXPECT_EQ(shortway_preferred, 1);
}

TEST_F(ToggleBoxes, ShortWayBoxRefusedInHeadingEquiDistAndMultiPath) {
    press(KEY_P);
    ASSERT_EQ(great_circle_mode, 1);
    press(KEY_R);   // flashes box 1 and leaves GreatCircle on
    EXPECT_EQ(great_circle_mode, 1);
    EXPECT_EQ(vga_get_pixel(184, 382), 0);
    press(KEY_P);

    equidist_mode = 1;
    press(KEY_R);
    EXPECT_EQ(great_circle_mode, 0);
    equidist_mode = 0;

    multipath_mode = 1;
    press(KEY_R);
    EXPECT_EQ(great_circle_mode, 0);
    EXPECT_EQ(vga_cell_char(30, 79), ' ');   // the flashed sigma is blanked again
}

TEST_F(ToggleBoxes, EquiDistKeepsAndRestoresPtHeading) {
    press(KEY_P);
    home_index = 3;
    end_index = 4;
    unit_chosen = 1;
    press(KEY_E);
    unit_chosen = 0;
    EXPECT_EQ(vga_cell_char(30, 4), 'S');   // the distance-unit message
    EXPECT_EQ(equidist_mode, 1);
    EXPECT_EQ(heading_mode, 0);
    EXPECT_EQ(heading_before_equidist, 1);
    EXPECT_EQ(home_index, -1);
    EXPECT_EQ(end_index, -1);
    EXPECT_GT(label_pixels(288, 1, 14), 0);   // " EquiDist " lit
    EXPECT_GT(label_pixels(184, 0, 6), 0);    // " Pt-to-Pt " lit again

    press(KEY_P);   // refused while EquiDist is on
    EXPECT_EQ(heading_mode, 0);

    press(KEY_E);
    EXPECT_EQ(equidist_mode, 0);
    EXPECT_EQ(heading_mode, 1);
    EXPECT_GT(label_pixels(184, 1, 6), 0);
    EXPECT_GT(label_pixels(288, 0, 14), 0);
}

TEST_F(ToggleBoxes, MultiPathBlocksHeadingAndEquiDistWithAClue) {
    multipath_mode = 1;
    headless_load_script("wait 0.3\nkey Esc\nwait 0.3\nkey Esc\n");
    press(KEY_P);
    EXPECT_EQ(heading_mode, 0);
    press(KEY_E);
    EXPECT_EQ(equidist_mode, 0);
    EXPECT_EQ(headless_pending(), 0);   // both clues waited for their key
}

TEST_F(ToggleBoxes, SurfaceSwitchMovesTheMouseLimitAndTheWindow) {
    window_city = 12;
    draw_city_window_frame();
    press(KEY_S);
    EXPECT_EQ(cities_only, 0);
    EXPECT_EQ(mouse_left_limit, 44);
    EXPECT_EQ(vga_get_pixel(6, 297), 0);       // window arrows unusable
    EXPECT_NE(vga_get_pixel(34, 297), 13);     // the window is gone
    EXPECT_EQ(count_colour(6, 38, 401, 84, 412), 0);   // SCROLL label blank
    EXPECT_GT(label_pixels(392, 1, 6), 0);     // "AllSurface" lit
    int x, y;
    mouse_set_position(10, 300);
    mouse_state(&x, &y);
    EXPECT_EQ(x, 44);

    // the SCROLL box ignores clicks in AllSurface
    toggle_box(100, 405);
    EXPECT_EQ(drum_scroll, 0);

    press(KEY_S);
    EXPECT_EQ(cities_only, 1);
    EXPECT_EQ(mouse_left_limit, 6);
    EXPECT_EQ(vga_get_pixel(6, 297), 2);
    EXPECT_EQ(vga_get_pixel(34, 297), 13);
    EXPECT_EQ(vga_get_pixel(34, 397), 2);
    EXPECT_GT(count_colour(6, 38, 401, 84, 412), 0);
    EXPECT_GT(label_pixels(392, 0, 7), 0);     // "CitiesOnly" lit
    EXPECT_EQ(current_city, 12);
    const MapPoint p = city_entry(12).map_point;
    EXPECT_EQ(vga_get_pixel(p.x, p.y), 13);

    toggle_box(100, 405);
    EXPECT_EQ(drum_scroll, 1);
    toggle_box(100, 405);
    EXPECT_EQ(drum_scroll, 0);
}

TEST_F(ToggleBoxes, SurfaceSwitchPutsTheMapBack) {
    std::vector<uint8_t> before;
    for (int y = 297; y <= 389; y++)
        for (int x = 34; x <= 140; x++) before.push_back((uint8_t)vga_get_pixel(x, y));
    draw_city_window_frame();
    press(KEY_S);
    std::vector<uint8_t> after;
    for (int y = 297; y <= 389; y++)
        for (int x = 34; x <= 140; x++) after.push_back((uint8_t)vga_get_pixel(x, y));
    EXPECT_EQ(after, before);
}
