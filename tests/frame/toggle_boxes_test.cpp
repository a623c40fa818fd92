/*
 * Tests the eight toggle boxes and their links between modes. press() reaches toggle_box through
 * element_for_key, passing true, while click() reaches it through element_at with the live mode
 * flags, passing false. The checks then read mode and overlay flags, VGA pixels and text cells.
 * Each test starts from a freshly drawn layout screen, and TearDown puts the shared mode, overlay
 * and mouse-limit globals back to the cities-only state, because the next test starts from them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cities/city_window.h"
#include "app/map_commands.h"
#include "state/modes.h"
#include "app/toggle_boxes.h"
#include "app/screen_elements.h"
#include "layout_screen.h"
#include "map/overlays.h"
#include "map/antipode_cross.h"
#include "state/controls.h"
#include "state/overlays.h"
#include "state/selection.h"

namespace {

// A toggle key, found in the screen elements as the command loop does.
void press(char letter) {
    const ScreenElement* e = element_for_key(letter);
    ASSERT_NE(e, nullptr) << letter;
    toggle_box(e->box, true);
}

// A left click on the toggle rows, dispatched as the command loop does.
void click(int x, int y) {
    // The lookup uses the current modes, so it sees the same elements the screen shows. The
    // ASSERTs stop the test if the point lands on no element or on a non-toggle element.
    const ScreenElement* e = element_at(x, y, ElementUse::CLICK, ScreenModes{modes.cities_only != 0, modes.multipath_mode != 0});
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->action, ElementAction::TOGGLE) << e->name;
    toggle_box(e->box, false);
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
        draw_layout_screen();
    }
    void TearDown() override {
        modes.cities_only = 1;
        modes.heading_mode = modes.equidist_mode = modes.great_circle_mode = modes.drum_scroll = 0;
        modes.multipath_mode = overlays.latlong_shown = overlays.antipode_shown = 0;
        controls.mouse_left_limit = 6;
    }
};

}  // namespace

// The light at 60,87 and city 40's dot both follow the Cities flag. The dot loses CITY_DOT_COLOUR
// when the flag is off and gets it back when it is on.
TEST_F(ToggleBoxes, TopBoxesFlipTheirFlagsAndLights) {
    press('C');
    EXPECT_EQ(overlays.city_dots_shown, 0);
    EXPECT_EQ(vga_get_pixel(60, 87), 0);
    const MapPoint p = city_entry(40).map_point;
    EXPECT_NE(vga_get_pixel(p.x, p.y), CITY_DOT_COLOUR);
    press('C');
    EXPECT_EQ(overlays.city_dots_shown, 1);
    EXPECT_EQ(vga_get_pixel(60, 87), 10);
    EXPECT_EQ(vga_get_pixel(p.x, p.y), CITY_DOT_COLOUR);

    // A white 5x5 patch in the corner shows that turning Antipode on clears it, leaving all 25
    // pixels at 0.
    vga_set_color(15);
    vga_rectangle(VGA_FILL, 0, 0, 4, 4);
    press('A');
    EXPECT_EQ(overlays.antipode_shown, 1);
    EXPECT_EQ(vga_get_pixel(500, 87), 10);
    EXPECT_EQ(count_colour(0, 0, 0, 4, 4), 25);   // the corner mark is cleared
    click(550, 85);
    EXPECT_EQ(overlays.antipode_shown, 0);
    EXPECT_EQ(vga_get_pixel(500, 87), 0);

    // between two boxes nothing happens
    click(160, 85);
    EXPECT_EQ(overlays.city_dots_shown, 1);
    EXPECT_EQ(overlays.antipode_shown, 0);
}

TEST_F(ToggleBoxes, CitiesOffLeavesNoDotUnderTheMarker) {
    // With the marker on city 25, turning Cities off restores the colour under the dot and leaves
    // no colour-13 pixel in the 3x3 around it. Turning Cities back on redraws all 9 marker pixels.
    const MapPoint p = city_entry(25).map_point;
    move_current_marker(25);
    press('C');
    EXPECT_EQ(vga_get_pixel(p.x, p.y), city_entry(25).dot_under_colour);
    EXPECT_EQ(count_colour(13, p.x - 1, p.y - 1, p.x + 1, p.y + 1), 0);
    press('C');
    EXPECT_EQ(count_colour(13, p.x - 1, p.y - 1, p.x + 1, p.y + 1), 9);
}

TEST_F(ToggleBoxes, AntipodeOffTakesTheCrossAway) {
    // The whole screen is compared, so turning Antipode off must remove the cross down to the last
    // pixel.
    std::vector<uint8_t> before = screen_copy();
    press('A');
    update_antipode_cross(200, 200, 0);
    EXPECT_NE(screen_copy(), before);
    press('A');
    EXPECT_EQ(screen_copy(), before);
}

TEST_F(ToggleBoxes, GridIsRefusedWhileLatLongLinesAreShown) {
    // grid_on is 1 before the first press, so finding it unchanged with its light still at 207,87
    // shows the refusal. The next two presses flip it off and on.
    overlays.latlong_shown = 1;
    press('G');
    EXPECT_EQ(overlays.grid_on, 1);
    EXPECT_EQ(vga_get_pixel(207, 87), 10);
    overlays.latlong_shown = 0;
    press('G');
    EXPECT_EQ(overlays.grid_on, 0);
    EXPECT_EQ(vga_get_pixel(207, 87), 0);
    press('G');
    EXPECT_EQ(overlays.grid_on, 1);
    EXPECT_EQ(vga_get_pixel(207, 87), 10);
}

TEST_F(ToggleBoxes, HeadingForcesGreatCircleAndGivesBackTheUsersChoice) {
    // ShortWay chosen: Pt/Heading forces GreatCircle, leaving restores ShortWay
    press('P');
    EXPECT_EQ(modes.heading_mode, 1);
    EXPECT_EQ(modes.great_circle_mode, 1);
    EXPECT_GT(label_pixels(184, 1, 6), 0);    // "Pt/Heading " lit
    EXPECT_EQ(label_pixels(184, 0, 6), 0);
    EXPECT_GT(label_pixels(496, 1, 13), 0);   // "GreatCircle" lit
    press('P');
    EXPECT_EQ(modes.heading_mode, 0);
    EXPECT_EQ(modes.great_circle_mode, 0);
    EXPECT_GT(label_pixels(184, 0, 6), 0);
    EXPECT_GT(label_pixels(496, 0, 13), 0);

    // GreatCircle chosen: it stays after Pt/Heading
    press('R');
    EXPECT_EQ(modes.great_circle_mode, 1);
    EXPECT_EQ(modes.shortway_preferred, 0);
    press('P');
    press('P');
    EXPECT_EQ(modes.great_circle_mode, 1);
    press('R');
    EXPECT_EQ(modes.great_circle_mode, 0);
    EXPECT_EQ(modes.shortway_preferred, 1);
}

TEST_F(ToggleBoxes, ShortWayBoxRefusedInHeadingEquiDistAndMultiPath) {
    press('P');
    ASSERT_EQ(modes.great_circle_mode, 1);
    press('R');   // flashes box 1 and leaves GreatCircle on
    EXPECT_EQ(modes.great_circle_mode, 1);
    // The refused press leaves colour 0 at 184,382, on the Pt-to-Pt box.
    EXPECT_EQ(vga_get_pixel(184, 382), 0);
    press('P');

    // EquiDist also refuses R: great_circle_mode stays 0.
    modes.equidist_mode = 1;
    press('R');
    EXPECT_EQ(modes.great_circle_mode, 0);
    modes.equidist_mode = 0;

    modes.multipath_mode = 1;
    press('R');
    EXPECT_EQ(modes.great_circle_mode, 0);
    EXPECT_EQ(vga_cell_char(30, 79), ' ');   // the flashed sigma is blanked again
}

TEST_F(ToggleBoxes, EquiDistKeepsAndRestoresPtHeading) {
    // EquiDist clears Home and End, turns heading off and keeps the earlier heading flag in
    // heading_before_equidist. Leaving EquiDist restores heading from that flag.
    press('P');
    selection_state.home_index = 3;
    selection_state.end_index = 4;
    modes.unit_chosen = 1;
    press('E');
    modes.unit_chosen = 0;
    EXPECT_EQ(vga_cell_char(30, 4), 'S');   // the distance-unit message
    EXPECT_EQ(modes.equidist_mode, 1);
    EXPECT_EQ(modes.heading_mode, 0);
    EXPECT_EQ(modes.heading_before_equidist, 1);
    EXPECT_EQ(selection_state.home_index, -1);
    EXPECT_EQ(selection_state.end_index, -1);
    EXPECT_GT(label_pixels(288, 1, 14), 0);   // " EquiDist " lit
    EXPECT_GT(label_pixels(184, 0, 6), 0);    // " Pt-to-Pt " lit again

    press('P');   // refused while EquiDist is on
    EXPECT_EQ(modes.heading_mode, 0);

    press('E');
    EXPECT_EQ(modes.equidist_mode, 0);
    EXPECT_EQ(modes.heading_mode, 1);
    EXPECT_GT(label_pixels(184, 1, 6), 0);
    EXPECT_GT(label_pixels(288, 0, 14), 0);
}

TEST_F(ToggleBoxes, MultiPathBlocksHeadingAndEquiDistWithAClue) {
    modes.multipath_mode = 1;
    // Two Esc keys are queued behind short waits. Each refused press shows a clue that waits for a
    // key, so an empty queue proves both clues ran.
    headless_load_script("wait 0.3\nkey Esc\nwait 0.3\nkey Esc\n");
    press('P');
    EXPECT_EQ(modes.heading_mode, 0);
    press('E');
    EXPECT_EQ(modes.equidist_mode, 0);
    EXPECT_EQ(headless_pending(), 0);   // both clues waited for their key
}

// The surface switch moves mouse_left_limit from 6 to 44, so a mouse set to x 10 reads back 44. It
// also hides the window, its arrows and the SCROLL label, and switching back redraws them and
// marks city 12 in colour 13.
TEST_F(ToggleBoxes, SurfaceSwitchMovesTheMouseLimitAndTheWindow) {
    selection_state.window_city = 12;
    draw_city_window(12);
    press('S');
    EXPECT_EQ(modes.cities_only, 0);
    EXPECT_EQ(controls.mouse_left_limit, 44);
    EXPECT_EQ(vga_get_pixel(6, 297), 0);       // window arrows unusable
    EXPECT_NE(vga_get_pixel(34, 297), 13);     // the window is gone
    EXPECT_EQ(count_colour(6, 38, 401, 84, 412), 0);   // SCROLL label blank
    EXPECT_GT(label_pixels(392, 1, 6), 0);     // "AllSurface" lit
    int x, y;
    mouse_set_position(10, 300);
    mouse_state(&x, &y);
    EXPECT_EQ(x, 44);

    // the SCROLL box ignores clicks in AllSurface
    click(100, 405);
    EXPECT_EQ(modes.drum_scroll, 0);

    press('S');
    EXPECT_EQ(modes.cities_only, 1);
    EXPECT_EQ(controls.mouse_left_limit, 6);
    EXPECT_EQ(vga_get_pixel(6, 297), 2);
    EXPECT_EQ(vga_get_pixel(34, 297), 13);
    EXPECT_EQ(vga_get_pixel(34, 397), 2);
    EXPECT_GT(count_colour(6, 38, 401, 84, 412), 0);
    EXPECT_GT(label_pixels(392, 0, 7), 0);     // "CitiesOnly" lit
    EXPECT_EQ(selection_state.current_city, 12);
    const MapPoint p = city_entry(12).map_point;
    EXPECT_EQ(vga_get_pixel(p.x, p.y), 13);

    click(100, 405);
    EXPECT_EQ(modes.drum_scroll, 1);
    click(100, 405);
    EXPECT_EQ(modes.drum_scroll, 0);
}

TEST_F(ToggleBoxes, SurfaceSwitchPutsTheMapBack) {
    // The block from 34,297 to 140,389 is saved before the window frame is drawn. The switch to
    // all-surface must put back every pixel of it.
    std::vector<uint8_t> before;
    for (int y = 297; y <= 389; y++)
        for (int x = 34; x <= 140; x++) before.push_back((uint8_t)vga_get_pixel(x, y));
    draw_city_window_frame();
    press('S');
    std::vector<uint8_t> after;
    for (int y = 297; y <= 389; y++)
        for (int x = 34; x <= 140; x++) after.push_back((uint8_t)vga_get_pixel(x, y));
    EXPECT_EQ(after, before);
}
