/*
 * Checks the city dots and the status text drawn over the map screen, against whole-screen copies
 * or against the same text drawn directly. Each test starts from the built-in set, which prepare
 * installs, and then draws a known map. The dot tests compare screen copies before and after calls
 * to plot_city_dots. Plotting in CITY_DOT_COLOUR draws the dots and records what lay under each
 * one, and plotting in colour 5 puts those recorded colours back. The status test builds its
 * expected pixel window with the same font calls that show_set_status is expected to make.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cities/city_dots.h"
#include "cities/city_status.h"
#include "state/city_table.h"
#include "frame/platform/host.h"
#include "frame/platform/vga.h"
#include "ui/stroke_font.h"
#include "../support/machine_setup.h"

namespace {


int pixel(int x, int y) { return vga_get_pixel(x, y); }

// Ocean with a block of land and a strip of ice.
void draw_test_map() {
    // Colours 4, 5 and 6 fill ocean, land and ice, so every pixel under a dot has a known colour.
    // The second test relies on the land block (5) and on the ice strip along the bottom rows (6).
    vga_set_color(4);
    vga_rectangle(VGA_FILL, MAP_LEFT, MAP_TOP, MAP_RIGHT, MAP_BOTTOM);
    vga_set_color(5);
    vga_rectangle(VGA_FILL, 330, 130, 480, 260);
    vga_set_color(6);
    vga_rectangle(VGA_FILL, MAP_LEFT, 360, MAP_RIGHT, MAP_BOTTOM);
}

class CityDisplay : public ScreenTest {
protected:
    // Every test begins with the built-in set of 150 cities, installed without the fallback
    // announcement that an argument of 1 writes.
    void prepare() override { install_builtin_cities(0); }
};

}  // namespace

TEST_F(CityDisplay, DotsEraseAndRedrawRoundTrip) {
    draw_test_map();
    // The screen before any dot is drawn, and the reference that every later erase must restore
    // exactly.
    std::vector<uint8_t> map = screen_copy();
    plot_city_dots(CITY_DOT_COLOUR);
    // Install leaves dots_stale at 1; one plot pass must clear it.
    EXPECT_EQ(city_table.dots_stale, 0);
    std::vector<int> under;
    for (int i = 0; i < city_table.count; i++) {
        const CityRecord& c = city_entry(i);
        MapPoint expected = position_to_pixel(c.latitude, c.longitude);
        ASSERT_EQ(c.map_point.x, expected.x) << i;
        ASSERT_EQ(c.map_point.y, expected.y) << i;
        EXPECT_EQ(pixel(c.map_point.x, c.map_point.y), CITY_DOT_COLOUR) << i;
        // The under-colour must come from the map as it was before the dot was drawn, found in the
        // row-major copy at y * VGA_WIDTH + x.
        EXPECT_EQ(c.dot_under_colour, map[c.map_point.y * VGA_WIDTH + c.map_point.x]) << i;
        under.push_back(c.dot_under_colour);
    }
    std::vector<uint8_t> dotted = screen_copy();
    // A second plot in the dot colour must change nothing on screen and must keep the recorded
    // under-colours; if it recorded the dot colour instead, a later erase would leave the dots
    // behind.
    plot_city_dots(CITY_DOT_COLOUR);
    EXPECT_EQ(screen_copy(), dotted);
    for (int i = 0; i < city_table.count; i++) EXPECT_EQ(city_entry(i).dot_under_colour, under[i]) << i;
    // Plotting in colour 5 erases: each dot gets its own recorded colour back, so the screen
    // matches the map even where dots sat on ocean or ice.
    plot_city_dots(5);
    EXPECT_EQ(screen_copy(), map);
    // Redrawing after the erase must reproduce the dotted screen pixel for pixel.
    plot_city_dots(CITY_DOT_COLOUR);
    EXPECT_EQ(screen_copy(), dotted);
}

TEST_F(CityDisplay, NewSetOverOldDotsKeepsTheMapColour) {
    draw_test_map();
    std::vector<uint8_t> map = screen_copy();
    // Two cities on one pixel, one on the Dateline, one at the South Pole.
    city_table.count = 4;
    city_entry(0).latitude = 40.0f;
    city_entry(0).longitude = 20.0f;
    city_entry(1).latitude = 40.1f;
    city_entry(1).longitude = 20.1f;
    city_entry(2).latitude = 10.0f;
    city_entry(2).longitude = -180.0f;
    city_entry(3).latitude = -90.0f;
    city_entry(3).longitude = 0.0f;
    // Marks the positions as out of date, so the next plot takes them from the coordinates just
    // written.
    city_table.dots_stale = 1;
    plot_city_dots(CITY_DOT_COLOUR);
    EXPECT_EQ(city_entry(0).map_point.x, city_entry(1).map_point.x);
    EXPECT_EQ(city_entry(0).map_point.y, city_entry(1).map_point.y);
    // Entries 0 and 1 land on one pixel, and entry 1 still records 5, the land under both, rather
    // than the dot colour that entry 0 drew there.
    EXPECT_EQ(city_entry(1).dot_under_colour, 5);
    // Longitude -180 maps to the left edge and latitude -90 to the bottom row, which lies in the
    // ice strip, hence colour 6.
    EXPECT_EQ(city_entry(2).map_point.x, MAP_LEFT);
    EXPECT_EQ(city_entry(3).map_point.y, MAP_BOTTOM);
    EXPECT_EQ(city_entry(3).dot_under_colour, 6);
    // The erase restores the map even though two dots shared a pixel.
    plot_city_dots(5);
    EXPECT_EQ(screen_copy(), map);

    // Erasing a set whose dots were never drawn leaves the map alone.
    city_table.dots_stale = 1;
    plot_city_dots(5);
    EXPECT_EQ(screen_copy(), map);
}

// The status fields drawn by show_set_status, against the same text drawn
// directly in the same font.
static std::vector<uint8_t> status_pixels() {
    // The window x 215..400, y 430..450, read row by row, covers both field rectangles and the
    // text baseline at y 446.
    std::vector<uint8_t> out;
    for (int y = 430; y <= 450; y++)
        for (int x = 215; x <= 400; x++) out.push_back((uint8_t)pixel(x, y));
    return out;
}

// Builds the expected window on a fresh screen: colour 3 field backgrounds, then size 2 text in
// colour 0, with the count at x 222, the described count at x 250 and the set name at x 318.
static std::vector<uint8_t> expected_status(const char* count, const char* described, const char* name) {
    start_test_screen();
    vga_set_color(3);
    vga_rectangle(VGA_FILL, 222, 440, 272, 447);
    vga_rectangle(VGA_FILL, 318, 440, 376, 447);
    vga_set_color(0);
    select_font_size(2);
    set_text_origin(222, 446);
    draw_text(count);
    set_text_origin(250, 446);
    draw_text(described);
    set_text_origin(318, 446);
    draw_text(name);
    return status_pixels();
}

TEST_F(CityDisplay, SetStatusShowsCountsAndName) {
    struct Case {
        const char* set;
        const char* shown;
    } cases[] = {{"seaport.cty", "SEAPORT"}, {"", ""}, {"eu-2.cty", "EU"}, {"Asia", "ASIA"}};
    for (const Case& c : cases) {
        // The described count is expected as " 30", three characters wide like "150".
        std::vector<uint8_t> expected = expected_status("150", " 30", c.shown);
        start_test_screen();
        // Zeroing described_count shows that show_set_status counts the described cities itself;
        // it must come back as 30.
        city_table.described_count = 0;
        strcpy(city_set.set_name, c.set);
        show_set_status();
        EXPECT_EQ(city_table.described_count, 30);
        EXPECT_EQ(status_pixels(), expected) << c.set;
        // Guards against expected and actual both being blank: the count field must hold more than
        // 10 pixels of colour 0.
        int ink = 0;
        for (int y = 440; y <= 447; y++)
            for (int x = 222; x <= 272; x++) ink += pixel(x, y) == 0;
        EXPECT_GT(ink, 10) << "the counts are drawn";
    }
    // Clears the set name so that later tests start with none.
    city_set.set_name[0] = 0;
}

TEST_F(CityDisplay, CityNoteOnThePromptLine) {
    show_city_note(1, 140);   // Tokyo
    EXPECT_TRUE(city_note_up());
    // Each of the 55 description characters must sit in its own text cell, read back through
    // vga_cell_char(30, 24 + i).
    const char* text = "C&LC Japan; Imperial Palace, Tokyo Twr, Ginza, auto mfg";
    for (int i = 0; i < 55; i++) EXPECT_EQ(vga_cell_char(30, 24 + i), (unsigned char)text[i]) << i;
    // The nation is drawn as graphics, so the check counts colour 15 pixels in rows 460..479, x
    // 30..139.
    int nation_pixels = 0;
    for (int y = 460; y <= 479; y++)
        for (int x = 30; x < 140; x++) nation_pixels += pixel(x, y) == 15;
    EXPECT_GT(nation_pixels, 0);

    // A first argument of 0 takes the note down, and the description's leading 'C' is gone from
    // its cell.
    show_city_note(0, 140);
    EXPECT_FALSE(city_note_up());
    EXPECT_NE(vga_cell_char(30, 24), 'C');

    // Text only after the first 20 characters does not count.
    set_padded_field(city_entry(3).description, DESCRIPTION_LENGTH, "                     late text");
    show_city_note(1, 3);
    EXPECT_FALSE(city_note_up());
    show_city_note(1, 0);   // Addis Ababa: no description
    EXPECT_FALSE(city_note_up());
}
