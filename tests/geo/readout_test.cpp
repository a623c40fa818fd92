/*
 * Checks the latitude and longitude text for the live readout under the mouse and for chosen
 * points, plus the caption and clearing drawn around that text. The pure formatters are checked by
 * comparing strings. The screen writers run in a ScreenTest fixture and are checked by reading
 * back text cells or counting pixel colours. The readout remembers the last pixel it showed, so
 * the fixture's prepare forgets it. The formatting also reads the shared city_set.plain_text_mode
 * flag, which the tests set and return to 0.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "state/city_table.h"
#include "state/modes.h"
#include "frame/platform/host.h"
#include "frame/platform/vga.h"
#include "app/startup.h"
#include "state/city_set.h"
#include "paths/coordinate_readout.h"
#include "ui/stroke_font.h"
#include "../support/machine_setup.h"
#include "../support/text_cells.h"

namespace {

// Counts the pixels of the given colour in a rectangle whose corners are both inclusive, so (184,
// 0)-(330, 16) covers 147 by 17 pixels.
int count_colour(int x1, int y1, int x2, int y2, int colour) {
    int n = 0;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) n += vga_get_pixel(x, y) == colour;
    return n;
}

class Readout : public ScreenTest {
protected:
    void prepare() override { forget_mouse_readout(); }
};

}  // namespace

TEST(MouseReadout, Text) {
    // On-map text starts at column 24 and gives latitude, then longitude, of the pixel in degrees
    // and minutes. For example, (320, 241) is one row below the centre, so latitude -0.667 shows
    // as -0 with 40 minutes and keeps its sign. Off-map text starts one column earlier.
    struct Case {
        int x, y;
        int column;
        const char* text;
    } cases[] = {
        {320, 240, 24, "  0\xF8" "00'    0\xF8" "00'  "},
        {320, 241, 24, " -0\xF8" "40'    0\xF8" "00'  "},
        {319, 240, 24, "  0\xF8" "00'   -0\xF8" "40'  "},
        {322, 239, 24, "  0\xF8" "40'    1\xF8" "20'  "},
        {316, 244, 24, " -2\xF8" "40'   -2\xF8" "40'  "},
        {50, 105, 24, " 90\xF8" "00' -180\xF8" "00'  "},
        {590, 375, 24, "-90\xF8" "00'  180\xF8" "00'  "},
        {49, 240, 23, "    Off of Map    "},
        {591, 240, 23, "    Off of Map    "},
        {320, 104, 23, "    Off of Map    "},
        {320, 376, 23, "    Off of Map    "},
    };
    for (const Case& c : cases) {
        char text[40];
        EXPECT_EQ(mouse_readout_text(c.x, c.y, text, sizeof text), c.column) << c.x << "," << c.y;
        EXPECT_EQ(std::string(text), c.text) << c.x << "," << c.y;
    }
}

TEST_F(Readout, MouseReadoutIsWrittenOnlyWhenThePixelChanges) {
    EXPECT_EQ(update_mouse_readout(320, 241), 1);
    EXPECT_EQ(cells(1, 24, 18), " -0\xF8" "40'    0\xF8" "00'  ");
    // The return value tells whether anything was written, so repeating the same pixel writes
    // nothing and returns 0.
    EXPECT_EQ(update_mouse_readout(320, 241), 0);
    EXPECT_EQ(update_mouse_readout(30, 241), 1);
    EXPECT_EQ(cells(1, 23, 18), "    Off of Map    ");
    // After forgetting, the next call writes again even for the same pixel.
    forget_mouse_readout();
    EXPECT_EQ(update_mouse_readout(30, 241), 1);
}

TEST(PointCoordinates, Text) {
    // The screen form (flag 0) ends in two spaces and the report form (flag 1) drops them. In
    // plain text mode the report form spells the units as d and m. Zero values and longitudes at
    // or near 180 get no hemisphere letter, and at or beside a pole the longitude is blank.
    struct Case {
        float latitude, longitude;
        const char* screen;
        const char* report;
        const char* plain;
    } cases[] = {
        {8.6668f, 37.5001f, "N 8\xF8" "40' E 37\xF8" "30'  ", "N 8\xF8" "40' E 37\xF8" "30'", "N 8d40m E 37d30m"},
        {61.1667f, -149.7001f, "N61\xF8" "10' W149\xF8" "42'  ", "N61\xF8" "10' W149\xF8" "42'", "N61d10m W149d42m"},
        {-33.9168f, 18.3667f, "S33\xF8" "55' E 18\xF8" "22'  ", "S33\xF8" "55' E 18\xF8" "22'", "S33d55m E 18d22m"},
        {0.0f, 0.0f, "  0\xF8" "00'    0\xF8" "00'  ", "  0\xF8" "00'    0\xF8" "00'", "  0d00m    0d00m"},
        {-0.6666667f, -0.6666667f, "S 0\xF8" "40' W  0\xF8" "40'  ", "S 0\xF8" "40' W  0\xF8" "40'", "S 0d40m W  0d40m"},
        {10.749999f, 179.995f, "N10\xF8" "45'  179\xF8" "59'  ", "N10\xF8" "45'  179\xF8" "59'", "N10d45m  179d59m"},
        {10.0f, -180.0f, "N10\xF8" "00'  180\xF8" "00'  ", "N10\xF8" "00'  180\xF8" "00'", "N10d00m  180d00m"},
        {90.0f, 45.0f, "N90\xF8" "00'         ", "N90\xF8" "00' ", "N90d00m "},
        {-89.995f, 45.0f, "S89\xF8" "59'         ", "S89\xF8" "59' ", "S89d59m "},
        {40.99f, 2.0f, "N40\xF8" "59' E  2\xF8" "00'  ", "N40\xF8" "59' E  2\xF8" "00'", "N40d59m E  2d00m"},
    };
    // Minutes follow the cases below: 10.749999 shows 45 minutes, while 179.995 shows 179 degrees
    // 59 minutes rather than rolling over to 180.
    for (const Case& c : cases) {
        char text[40];
        city_set.plain_text_mode = 0;
        point_coordinates_text(c.latitude, c.longitude, 0, text, sizeof text);
        EXPECT_EQ(std::string(text), c.screen) << c.latitude << " " << c.longitude;
        point_coordinates_text(c.latitude, c.longitude, 1, text, sizeof text);
        EXPECT_EQ(std::string(text), c.report) << c.latitude << " " << c.longitude;
        city_set.plain_text_mode = 1;
        point_coordinates_text(c.latitude, c.longitude, 1, text, sizeof text);
        EXPECT_EQ(std::string(text), c.plain) << c.latitude << " " << c.longitude;
        point_coordinates_text(c.latitude, c.longitude, 0, text, sizeof text);
        EXPECT_EQ(std::string(text), c.screen) << "the screen keeps its symbols";
    }
    city_set.plain_text_mode = 0;
}

TEST_F(Readout, ShowPointCoordinatesByKind) {
    city_table.count = 2;
    city_entry(0).latitude = 8.6668f;
    city_entry(0).longitude = 37.5001f;
    city_entry(1).latitude = 90.0f;
    city_entry(1).longitude = 10.0f;
    city_entry(2).latitude = -10.0f;   // the Home point entry
    city_entry(2).longitude = -20.0f;
    // Each kind writes from column 24 on its own row: row 1 for under-cursor, row 3 for both home
    // kinds, and row 4 for end.
    struct Case {
        int index, kind, row;
        const char* text;
    } cases[] = {
        {0, COORDS_UNDER_CURSOR, 1, "N 8\xF8" "40' E 37\xF8" "30'  "},
        {1, COORDS_END, 4, "N90\xF8" "00'         "},
        {2, COORDS_HOME, 3, "S10\xF8" "00' W 20\xF8" "00'  "},
        {0, COORDS_HOME_HIGHLIGHT, 3, "N 8\xF8" "40' E 37\xF8" "30'  "},
    };
    reset_coordinate_texts();
    for (const Case& c : cases) {
        show_point_coordinates(c.index, c.kind);
        EXPECT_EQ(cells(c.row, 24, (int)strlen(c.text)), c.text) << c.kind;
    }
    // The end and home kinds also store the report form, without the trailing spaces.
    // Home-highlight writes the same home text, so index 0 replaces index 2's, and report follows
    // home.
    EXPECT_STREQ(coordinate_texts().end, "N90\xF8" "00' ");
    EXPECT_STREQ(coordinate_texts().home, "N 8\xF8" "40' E 37\xF8" "30'");
    EXPECT_STREQ(coordinate_texts().report, coordinate_texts().home);

    // In plain text mode only the stored home and report texts take the d/m form; the screen row
    // keeps its symbols.
    city_set.plain_text_mode = 1;
    show_point_coordinates(2, COORDS_HOME);
    EXPECT_STREQ(coordinate_texts().home, "S10d00m W 20d00m");
    EXPECT_EQ(cells(3, 24, 18), "S10\xF8" "00' W 20\xF8" "00'  ");
    city_set.plain_text_mode = 0;

    // The cursor kind leaves the report texts alone.
    show_point_coordinates(1, COORDS_UNDER_CURSOR);
    EXPECT_STREQ(coordinate_texts().report, "S10d00m W 20d00m");
}

TEST_F(Readout, CaptionLabelsAndClear) {
    // Fills a colour 9 block so the next checks can show that the clear paints exactly columns 184
    // to 330 of rows 0 to 16 with colour 0 and nothing beyond them.
    vga_set_color(9);
    vga_rectangle(VGA_FILL, 180, 0, 340, 32);
    show_point_coordinates(0, COORDS_CLEAR);
    EXPECT_EQ(count_colour(184, 0, 330, 16, 0), 147 * 17);
    EXPECT_EQ(vga_get_pixel(183, 5), 9);
    EXPECT_EQ(vga_get_pixel(184, 17), 9);

    // The caption leaves no colour 9 in rows 17 to 30 and draws some colour 14. The LAT and LON
    // labels use colour 1 when cities_only is set and 6 otherwise, and never the other colour.
    for (int only : {1, 0}) {
        modes.cities_only = only;
        int label = only ? 1 : 6;
        show_point_coordinates(0, COORDS_CAPTION);
        EXPECT_GT(count_colour(200, 17, 310, 30, 14), 0);
        EXPECT_GT(count_colour(287, 17, 310, 30, label), 0) << "LON";
        EXPECT_GT(count_colour(184, 17, 205, 30, label), 0) << "LAT";
        EXPECT_EQ(count_colour(184, 17, 310, 30, 9), 0);
        EXPECT_EQ(count_colour(184, 17, 310, 30, only ? 6 : 1), 0);
    }
    modes.cities_only = 1;
}
