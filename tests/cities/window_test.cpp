/*
 * Checks the city window: five text lines centred on selection_state.window_city that wrap around
 * city_table. It also covers their colours, the framed window and the map it saves and puts back,
 * clicks on its lines, and the 3x3 current-city marker that saves and restores the pixels it
 * covers. The helpers read the screen back: window_line reads a line's characters from text cells,
 * line_colour finds the one text colour its pixels use, and area copies a pixel rectangle for
 * before-and-after comparison. The fixture redraws the start-up screen and clears the modes,
 * Home/End, busy and map_held flags. These are globals, so each test starts from the same state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../frame/layout_screen.h"
#include "cities/city_window.h"
#include "state/modes.h"
#include "app/point_selection.h"
#include "cities/home_end_markers.h"
#include "state/overlays.h"
#include "state/selection.h"

namespace {

// The whole fixed-width name field, padding included, so it compares against the same width of
// cells that window_line reads.
std::string name_of(int c) { return std::string(city_entry(c).name, CITY_NAME_LENGTH); }

std::string window_line(int i) {
    std::string s;
    for (int col = 6; col < 6 + CITY_NAME_LENGTH; col++) {
        int ch = vga_cell_char(20 + i, col);
        // Empty cells (character 0 or below) read as spaces, so a short name still matches its
        // padded field.
        s += ch <= 0 ? ' ' : (char)ch;
    }
    return s;
}

// Pixels of a colour in the cells of window line i.
int line_pixels(int i, int colour) {
    int y = (20 + i - 1) * 16;
    return count_colour(colour, 40, y, 135, y + 15);
}

// The one text colour found on a line among the window's colours.
int line_colour(int i) {
    // Returns -1 when none of the six colours is present and -2 when two or more are, so a mixed
    // line never equals an expected colour.
    int found = -1;
    for (int c : {1, 2, 10, 11, 12, 13})
        if (line_pixels(i, c) > 0) {
            if (found >= 0) return -2;
            found = c;
        }
    return found;
}

// Row by row with both corners inclusive: area(34, 297, 140, 389) holds 107 × 93 pixels.
std::vector<uint8_t> area(int x1, int y1, int x2, int y2) {
    std::vector<uint8_t> v;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) v.push_back((uint8_t)vga_get_pixel(x, y));
    return v;
}

class CityWindow : public ::testing::Test {
protected:
    void SetUp() override {
        forget_current_marker();
        draw_layout_screen();
        modes.cities_only = 1;
        modes.heading_mode = modes.equidist_mode = 0;
        forget_home_end();
        selection_state.window_city = 0;
        city_window.busy = 0;
        city_window.map_held = 0;
        overlays.antipode_shown = 0;
    }
    void TearDown() override {
        forget_home_end();
        city_window.busy = 0;
        city_window.map_held = 0;
    }
};

}  // namespace

TEST_F(CityWindow, FiveLinesWrapAroundTheTable) {
    draw_city_window(0);
    EXPECT_EQ(window_line(0), name_of(city_table.count - 2));
    EXPECT_EQ(window_line(1), name_of(city_table.count - 1));
    EXPECT_EQ(window_line(2), name_of(0));
    EXPECT_EQ(window_line(3), name_of(1));
    EXPECT_EQ(window_line(4), name_of(2));
    EXPECT_EQ(city_window.dirty, 1);

    draw_city_window(city_table.count - 1);
    EXPECT_EQ(window_line(3), name_of(0));
    EXPECT_EQ(window_line(4), name_of(1));
}

TEST_F(CityWindow, SmallTablesWrapEveryLine) {
    int saved = city_table.count;
    // With five cities, every line must show a different city.
    city_table.count = 5;
    draw_city_window(0);
    for (int i = 0; i < 5; i++)
        for (int j = i + 1; j < 5; j++) EXPECT_NE(window_line(i), window_line(j)) << i << " " << j;
    // fewer cities than lines: the table repeats, nothing outside it is read
    city_table.count = 2;
    // Centred on 1 with two cities: 1 - 2 wraps to 1, 1 - 1 is 0, and the lines read 1, 0, 1, 0,
    // 1.
    draw_city_window(1);
    EXPECT_EQ(window_line(0), name_of(1));
    EXPECT_EQ(window_line(1), name_of(0));
    EXPECT_EQ(window_line(2), name_of(1));
    EXPECT_EQ(window_line(4), name_of(1));
    // The count is restored by hand, because the other tests use the full table.
    city_table.count = saved;
}

TEST_F(CityWindow, LineColoursFollowHomeEndModesAndBusyState) {
    struct Case {
        int busy, home, end, heading, equidist;
        int outer, inner, middle;
    } cases[] = {
        {0, -1, -1, 0, 0, 1, 2, 13},
        {0, 7, -1, 0, 0, 1, 2, 10},
        {0, -1, 7, 0, 0, 1, 2, 11},
        {0, 7, -1, 1, 0, 1, 2, 13},
        {0, -1, 7, 0, 1, 1, 2, 13},
        {1, 7, -1, 0, 0, 12, 1, 2},
        {2, -1, -1, 0, 0, 12, 1, 13},
        {3, 7, -1, 0, 0, 1, 2, 10},
    };
    for (const Case& k : cases) {
        city_window.busy = k.busy;
        selection_state.home_index = k.home;
        selection_state.end_index = k.end;
        modes.heading_mode = k.heading;
        modes.equidist_mode = k.equidist;
        draw_city_window(7);
        SCOPED_TRACE("busy " + std::to_string(k.busy) + " home " + std::to_string(k.home));
        EXPECT_EQ(line_colour(0), k.outer);
        EXPECT_EQ(line_colour(4), k.outer);
        EXPECT_EQ(line_colour(1), k.inner);
        EXPECT_EQ(line_colour(3), k.inner);
        EXPECT_EQ(line_colour(2), k.middle);
    }
}

TEST_F(CityWindow, CursorStaysHiddenFromBusyStateThree) {
    // The cursor is shown first so the test can see busy 3 leave it hidden and busy 0 bring it
    // back.
    mouse_cursor(1);
    city_window.busy = 3;
    draw_city_window(4);
    EXPECT_EQ(mouse_cursor_shown(), 0);
    city_window.busy = 0;
    draw_city_window(4);
    EXPECT_EQ(mouse_cursor_shown(), 1);
    // Hides the cursor again so later tests start without it.
    mouse_cursor(0);
}

TEST_F(CityWindow, FrameSavesTheMapAndDrawsItsOutlines) {
    // Taken before the frame goes up, this is the map that the save-under must hold.
    std::vector<uint8_t> map = area(34, 297, 140, 389);
    selection_state.window_city = 10;
    draw_city_window_frame();
    // The outer ring is colour 13 at both corners, then 14 and 6 one and two pixels in; the
    // interior is 0.
    EXPECT_EQ(vga_get_pixel(34, 297), 13);
    EXPECT_EQ(vga_get_pixel(140, 389), 13);
    EXPECT_EQ(vga_get_pixel(35, 298), 14);
    EXPECT_EQ(vga_get_pixel(36, 299), 6);
    EXPECT_EQ(vga_get_pixel(37, 350), 2);    // left edges plain
    EXPECT_EQ(vga_get_pixel(38, 385), 2);
    EXPECT_EQ(vga_get_pixel(80, 300), 1);    // top and right edges shaded
    EXPECT_EQ(vga_get_pixel(137, 350), 1);
    EXPECT_EQ(vga_get_pixel(136, 385), 1);
    EXPECT_EQ(vga_get_pixel(39, 302), 0);
    EXPECT_EQ(window_line(2), name_of(10));

    // the map comes back whole
    restore_area(&save_unders.map_under_city_window, 34, 297);
    EXPECT_EQ(area(34, 297, 140, 389), map);

    // with the map held, drawing again does not save the window as the map
    draw_city_window_frame();
    // After the second draw the window is on screen. With map_held set, the third draw must not
    // replace the saved map with the window's pixels.
    city_window.map_held = 1;
    draw_city_window_frame();
    restore_area(&save_unders.map_under_city_window, 34, 297);
    EXPECT_EQ(area(34, 297, 140, 389), map);
}

TEST_F(CityWindow, ClickLinesPickTheirCity) {
    struct Case {
        int y, line;
    } cases[] = {{305, 0}, {320, 0}, {321, 1}, {336, 1}, {344, 2}, {352, 2}, {353, 3}, {368, 3}, {369, 4}, {383, 4}};
    for (const Case& k : cases) EXPECT_EQ(window_line_at(k.y), k.line) << k.y;

    selection_state.window_city = 1;
    city_window_click(90, 310);   // the top line: the last city of the table
    EXPECT_EQ(selection_state.window_city, city_table.count - 1);
    EXPECT_EQ(window_line(2), name_of(city_table.count - 1));

    city_window_click(60, 375);   // the bottom line: two on, wrapping
    EXPECT_EQ(selection_state.window_city, 1);
}

TEST_F(CityWindow, MarkerPutsBackWhatItCovers) {
    const int a = 20, b = 90;
    const MapPoint pa = city_entry(a).map_point, pb = city_entry(b).map_point;
    // 3x3 areas centred on each city's map point, copied before any marker is drawn.
    std::vector<uint8_t> under_a = area(pa.x - 1, pa.y - 1, pa.x + 1, pa.y + 1);
    std::vector<uint8_t> under_b = area(pb.x - 1, pb.y - 1, pb.x + 1, pb.y + 1);

    move_current_marker(a + 500);   // a Home code folds to the city
    EXPECT_EQ(selection_state.current_city, a);
    // All nine pixels of the marker are in colour 13.
    EXPECT_EQ(count_colour(13, pa.x - 1, pa.y - 1, pa.x + 1, pa.y + 1), 9);

    move_current_marker(b);
    // Moving the marker puts back exactly the pixels it had covered at a.
    EXPECT_EQ(area(pa.x - 1, pa.y - 1, pa.x + 1, pa.y + 1), under_a);
    EXPECT_EQ(count_colour(13, pb.x - 1, pb.y - 1, pb.x + 1, pb.y + 1), 9);

    // put_back_current_marker restores b's pixels but keeps the marker's city, so
    // fill_current_marker can draw it at b again.
    put_back_current_marker();
    EXPECT_EQ(area(pb.x - 1, pb.y - 1, pb.x + 1, pb.y + 1), under_b);
    fill_current_marker();
    EXPECT_EQ(count_colour(13, pb.x - 1, pb.y - 1, pb.x + 1, pb.y + 1), 9);

    // Forgetting a drawn marker puts back b's pixels and sets current_city to -1.
    forget_current_marker();
    EXPECT_EQ(selection_state.current_city, -1);
    EXPECT_EQ(area(pb.x - 1, pb.y - 1, pb.x + 1, pb.y + 1), under_b);
}

TEST_F(CityWindow, SelectingMovesMarkerAndWindow) {
    selection_state.home_index = 30;
    // With Home set to 30, the marker at 30 is drawn in Home's colour 10 instead of 13, and the
    // window's middle line shows 30 in 10 as well.
    select_window_city(30);
    const MapPoint p = city_entry(30).map_point;
    EXPECT_EQ(count_colour(10, p.x - 1, p.y - 1, p.x + 1, p.y + 1), 9);   // Home's colour
    EXPECT_EQ(selection_state.window_city, 30);
    EXPECT_EQ(window_line(2), name_of(30));
    EXPECT_EQ(line_colour(2), 10);

    selection_state.home_index = -1;
    // A picked point rather than a city: current_city becomes count + PICK_POINT_OFFSET, and the
    // 3x3 marker is centred on the point itself.
    move_current_marker_to_point(320, 240);
    EXPECT_EQ(selection_state.current_city, city_table.count + PICK_POINT_OFFSET);
    EXPECT_EQ(count_colour(13, 319, 239, 321, 241), 9);
}

TEST_F(CityWindow, MarkerOnHomeKeepsOnlyTheMapUnderIt) {
    const int h = 60, b = 61;
    const MapPoint p = city_entry(h).map_point;
    // The map under Home's point, taken before either dot is drawn.
    std::vector<uint8_t> map = area(p.x - 1, p.y - 1, p.x + 1, p.y + 1);
    selection_state.home_index = h;
    // Home's own marker (marker 0) goes down first, at the city's map point, before the current
    // marker arrives on top of it.
    set_marker(0, h);
    move_current_marker(h);
    EXPECT_EQ(count_colour(10, p.x - 1, p.y - 1, p.x + 1, p.y + 1), 9);
    EXPECT_EQ(marker_position(0).x, p.x);
    // Home goes, then the marker moves on: the map comes back, not Home's dot
    put_back_home_end_markers();
    selection_state.home_index = -1;
    move_current_marker(b);
    EXPECT_EQ(area(p.x - 1, p.y - 1, p.x + 1, p.y + 1), map);
    forget_current_marker();
}

TEST_F(CityWindow, MapDrawsTheWindow) {
    // Draws the start-up screen with city 5 centred in the window.
    draw_layout_screen(5);
    EXPECT_EQ(vga_get_pixel(34, 297), 13);
    EXPECT_EQ(window_line(2), name_of(5));
    // the map under it was saved before the window went up
    restore_area(&save_unders.map_under_city_window, 34, 297);
    // No colour-13 pixel lies on the window's top row in the restored area, so the save-under
    // holds the map and not the frame.
    EXPECT_EQ(count_colour(13, 34, 297, 140, 297), 0);
}
