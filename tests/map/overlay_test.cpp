#include "cities/latlong_lines.h"
#include "map/overlays.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "cities/city_dots.h"
#include "state/city_table.h"
#include "cities/city_window.h"
#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"
#include "map/colors_button.h"
#include "map/map_hooks.h"
#include "paths/gmt_clock.h"
#include "map/palette_scheme.h"
#include "map/scale_bar.h"
#include "map/world_map.h"
#include "ui/draw.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"
#include "../support/machine_setup.h"
#include "state/overlays.h"
#include "state/selection.h"
#include "../support/text_cells.h"

namespace {

int pixel(int x, int y) { return vga_pixels()[y * VGA_WIDTH + x]; }
int32_t hardware(int entry) { return vga_remap_palette(entry, -1); }

// The working map with the built-in cities' dots.
class Overlays : public MachineTest {
protected:
    void prepare() override {
        std::memcpy(saved_palette, palette_table, sizeof saved_palette);
        allocate_save_buffer(&save_unders.scale_bar_image, 80, 13);
        install_builtin_cities(0);
        modes.cities_only = 0;   // no city window over the map
        overlays.grid_on = 1;
        overlays.names_shown = 1;
        draw::frame(12, 49, 104, 591, 376);
        draw_world_map();
        plot_city_dots(CITY_DOT_COLOUR);
        load_palette_table();
        // a key let go, so that waiting for released keys returns
        ASSERT_EQ(headless_load_script("key Space\n"), 0);
    }
    void finish() override {
        if (overlays.latlong_shown) forget_latlong_lines();
        forget_scale_bar();
        std::memcpy(palette_table, saved_palette, sizeof saved_palette);
        overlays.grid_on = 1;
        modes.cities_only = 1;
        modes.distance_unit = 1;
        modes.zones_24h = 0;
        modes.gmt_time = 0;
        selection_state.current_city = -1;
    }
    int32_t saved_palette[PALETTE_TABLE_SIZE];

    // A picked map point at (x, y), as AllSurface leaves it.
    int pick_point(int x, int y) {
        int p = city_table.count + PICK_POINT_OFFSET;
        city_entry(p).map_point = MapPoint{(int16_t)x, (int16_t)y};
        return p;
    }
};

TEST_F(Overlays, GridSwitchesByPaletteOnlyAndNotBesideTheLatLongLines) {
    auto before = screen_copy();
    toggle_grid();
    EXPECT_EQ(overlays.grid_on, 0);
    EXPECT_EQ(hardware(8), palette_table[4]);
    EXPECT_EQ(hardware(9), palette_table[4]);
    toggle_grid();
    EXPECT_EQ(overlays.grid_on, 1);
    EXPECT_EQ(hardware(8), palette_table[8]);
    EXPECT_EQ(hardware(9), palette_table[9]);
    // only the box's light and label are drawn
    auto after = screen_copy();
    for (int y = 105; y <= 375; y++)
        for (int x = 50; x <= 590; x++) ASSERT_EQ(after[y * VGA_WIDTH + x], before[y * VGA_WIDTH + x]);

    modes.colors_alt = 1;
    toggle_grid();
    toggle_grid();
    EXPECT_EQ(hardware(9), palette_table[18]);
    modes.colors_alt = 0;

    pick_point(200, 200);
    show_latlong_lines(0, 0);
    toggle_grid();
    EXPECT_EQ(overlays.grid_on, 1);
    show_latlong_lines(0, 0);
}

TEST_F(Overlays, LatLongLinesSpareLandOnTheMeridiansAndComeOffCleanly) {
    // a point in the Sahara, and one on the equator where the antipode dash
    // lies on the parallel
    const int points[][2] = {{338, 200}, {430, 240}};
    for (const auto& pt : points) {
        int x = pt[0], y = pt[1];
        pick_point(x, y);
        vga_set_color(13);   // the current marker
        vga_rectangle(VGA_FILL, x - 1, y - 1, x + 1, y + 1);
        auto before = screen_copy();
        show_latlong_lines(0, 0);
        ASSERT_EQ(overlays.latlong_shown, 1);
        EXPECT_EQ(hardware(8), vga_rgb(0, 0, 0));
        EXPECT_EQ(palette_table[17], vga_rgb(0, 0, 0));
        int opposite = x + 270 > 590 ? x - 270 : x + 270;
        int twos = 0;
        for (int row = 106; row <= 375; row++) {
            if (row >= y - 1 && row <= y + 1) continue;   // the marker
            for (int col : {x, opposite}) {
                int under = before[row * VGA_WIDTH + col];
                if (row == 480 - y || row == y) continue;   // dash and parallel cross here
                if (under == 5 || under == 6 || under == 7) {
                    EXPECT_NE(pixel(col, row), 2) << col << "," << row;
                }
                if (pixel(col, row) == 2) twos++;
            }
        }
        EXPECT_GT(twos, 100);
        int land_covered = 0;
        for (int col = 51; col <= 590; col += 2)
            if (before[y * VGA_WIDTH + col] == 5 && pixel(col, y) == 2) land_covered++;
        EXPECT_GT(land_covered, 10) << "the parallel is drawn over land";
        EXPECT_EQ(pixel(x, y), 13);   // the marker again

        show_latlong_lines(0, 0);
        EXPECT_EQ(overlays.latlong_shown, 0);
        EXPECT_EQ(hardware(8), vga_rgb(20, 20, 20));
        EXPECT_EQ(palette_table[17], vga_rgb(20, 20, 20));
        auto after = screen_copy();
        for (int row = 105; row <= 375; row++)
            for (int col = 50; col <= 590; col++)
                ASSERT_EQ(after[row * VGA_WIDTH + col], before[row * VGA_WIDTH + col]) << col << "," << row;
    }
}

TEST_F(Overlays, ZoneStripLabelsFollowGmt) {
    show_zone_strip(0);
    EXPECT_EQ(pixel(300, 101), 12);
    show_zone_strip(2);
    EXPECT_EQ(pixel(300, 101), 1);
    // midnight's cell: the zone 11 hours west is at 1300 when GMT is 0000
    struct Case {
        int gmt, midnight_cell;
    } cases[] = {{0, 11}, {1100, 0}, {1300, 22}, {2300, 12}};
    for (const Case& c : cases) {
        modes.gmt_time = c.gmt;
        show_zone_strip(1);
        int col = (int)(61 + 22.5 * c.midnight_cell);
        EXPECT_EQ(pixel(col + 10, 100), 0) << "GMT " << c.gmt;
        EXPECT_EQ(pixel(col + 14, 99), 13) << "GMT " << c.gmt;
        int noon = c.midnight_cell + 12;
        if (noon <= 22) {
            int n = (int)(61 + 22.5 * noon);
            EXPECT_EQ(pixel(n + 11, 101), 14) << "GMT " << c.gmt;
            EXPECT_EQ(pixel(n + 11, 98), 15) << "GMT " << c.gmt;
        }
    }
}

TEST_F(Overlays, ZoneLabelsInBothForms) {
    modes.gmt_time = 0;   // cell 0 shows 1 PM, in colour 15
    show_zone_strip(1);
    auto twelve = screen_copy();
    int lit = 0;
    for (int x = 61; x <= 83; x++)
        for (int y = 98; y <= 104; y++) lit += pixel(x, y) == 15;
    EXPECT_GT(lit, 5);
    modes.zones_24h = 1;
    show_zone_strip(1);
    EXPECT_NE(screen_copy(), twelve);
}

// A city-like entry with a name at a dot on an empty stretch of ocean.
class Labels : public Overlays {
protected:
    int city_at(int x, int y, const char* name) {
        int p = pick_point(x, y);
        set_padded_field(city_entry(p).name, CITY_NAME_LENGTH, name);
        city_entry(p).label_place = 0;
        return p;
    }
    // Text pixels of the colour inside a box.
    static int count(int colour, int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int y = y1; y <= y2; y++)
            for (int x = x1; x <= x2; x++) n += pixel(x, y) == colour;
        return n;
    }
    // Labels on a bare rectangle of ocean: nothing settles city marks there.
    MapHooks saved_hooks = map_hooks;
    void prepare() override {
        Overlays::prepare();
        map_hooks.settle_marks = nullptr;
        draw::fill(4, 51, 105, 590, 375);
    }
    void finish() override {
        map_hooks = saved_hooks;
        Overlays::finish();
    }
};

TEST_F(Labels, PositionsAroundTheDot) {
    // name "Lima" (4 letters, 24 pixels); dot at (300, 250)
    struct Case {
        int preferred, x1, y1, x2, y2;
    } cases[] = {
        {1, 302, 253, 324, 259},   // right, below: origin (302, 259)
        {2, 302, 242, 324, 248},   // right, above: origin (302, 248)
        {3, 276, 253, 298, 259},   // left, below: origin (276, 259)
        {4, 276, 242, 298, 248},   // left, above
    };
    for (const Case& c : cases) {
        auto before = screen_copy();
        int p = city_at(300, 250, "Lima");
        EXPECT_EQ(place_city_label(p, c.preferred, 14), c.preferred);
        EXPECT_GT(count(14, c.x1, c.y1, c.x2, c.y2), 10) << "position " << c.preferred;
        EXPECT_EQ(count(14, 51, 105, 590, 375), count(14, c.x1, c.y1, c.x2, c.y2)) << "position " << c.preferred;
        EXPECT_EQ(city_entry(p).label_place, c.preferred);
        remove_city_label(LABEL_THIRD);
        EXPECT_EQ(screen_copy(), before);
    }
}

TEST_F(Labels, AvoidsMarkersAndStaysOnTheMap) {
    int p = city_at(300, 250, "Lima");
    // a Home marker where the right-below label would go: the next free
    // position is right-above
    draw::fill(10, 304, 256, 310, 258);
    EXPECT_EQ(place_city_label(p, 1, 11), 2);
    remove_city_label(LABEL_END);

    // placed once, the name goes back to its place, whatever lies there now
    // (its own label, written for good, would count as something to avoid)
    draw::fill(6, 302, 246, 320, 248);
    EXPECT_EQ(place_city_label(p, 3, 14), 2);
    remove_city_label(LABEL_THIRD);
    city_entry(p).label_place = 0;   // as a cleared map leaves it

    // every position covered, the left-above one least
    draw::fill(12, 270, 240, 330, 262);
    draw::fill(4, 276, 242, 290, 247);
    EXPECT_EQ(place_city_label(p, 1, 14), 4);
    remove_city_label(LABEL_THIRD);

    // near the left edge a left position keeps the label right of the dot
    draw::fill(4, 51, 105, 590, 375);
    int q = city_at(70, 250, "Lima");
    EXPECT_EQ(place_city_label(q, 3, 14), 3);
    EXPECT_GT(count(14, 72, 253, 94, 259), 10);

    // with names off nothing is remembered
    overlays.names_shown = 0;
    int r = city_at(400, 300, "Oslo");
    place_city_label(r, 2, 14);
    EXPECT_EQ(city_entry(r).label_place, 0);
    overlays.names_shown = 1;
}

TEST_F(Overlays, ScaleStepsAtALatitude) {
    struct Case {
        int row, unit, step, pixels;
    } cases[] = {
        {240, 1, 7, 43},   // the equator: 2000 miles over 43 pixels
        {240, 2, 7, 26},   // 2000 km over 26
        {150, 1, 5, 43},   // 60 degrees: 60 px measure 1383 mi, so 1000 mi
        {106, 1, 0, 37},   // near the pole 60 px measure 32 mi: 20 mi
        {105, 1, -1, 0},   // at the pole nothing fits
    };
    for (const Case& c : cases) {
        int px = -1;
        int step = scale_step(c.row, c.unit, &px);
        EXPECT_EQ(step, c.step) << "row " << c.row;
        if (c.pixels) {
            EXPECT_EQ(px, c.pixels) << "row " << c.row;
        }
    }
    EXPECT_STREQ(scale_labels[4], " 500");
}

TEST_F(Overlays, ScaleBarPlacedMovedAndRemoved) {
    auto before = screen_copy();
    place_scale(150, 250);   // the Pacific
    EXPECT_EQ(pixel(150, 250), 2);
    EXPECT_EQ(pixel(150 + 41, 250), 2);   // 43 pixels: the bar to n - 2
    EXPECT_EQ(pixel(150 + 42, 247), 2);   // the right tick
    EXPECT_EQ(pixel(150, 247), 2);        // the left tick
    EXPECT_EQ(scale_bar_column(), 150);

    // a click right of 510 moves the bar left so that it fits
    place_scale(560, 250);
    EXPECT_EQ(scale_bar_column(), 510);
    EXPECT_EQ(pixel(150, 250), before[250 * VGA_WIDTH + 150]);

    // kilometres: shorter bar at the same place
    set_distance_unit(2);
    EXPECT_EQ(pixel(510 + 24, 250), 2);
    EXPECT_NE(pixel(510 + 30, 250), 2);

    // outside the map nothing happens; on the button the bar goes
    place_scale(20, 250);
    EXPECT_EQ(scale_bar_column(), 510);
    mouse_set_position(610, 140);   // pressed and let go on the button
    place_scale(610, 140);
    EXPECT_EQ(scale_bar_column(), 0);
    auto after = screen_copy();
    for (int y = 105; y <= 375; y++)
        for (int x = 50; x <= 590; x++) ASSERT_EQ(after[y * VGA_WIDTH + x], before[y * VGA_WIDTH + x]);
}

TEST_F(Overlays, ScaleOverIceIsYellowWithRedLabels) {
    place_scale(200, 370);   // Antarctica
    EXPECT_EQ(pixel(200, 370), 14);
}

TEST_F(Overlays, DistanceUnitMessageAndArrow) {
    set_distance_unit(2);
    EXPECT_EQ(modes.distance_unit, 2);
    EXPECT_EQ(cells(4, 78, 1), "\x1a");
    EXPECT_EQ(cells(2, 78, 1), " ");
    show_unit_message();
    const std::string message = "Scale, EquiDist radii, MultiPath (\344) distances to be shown in: Km. ";
    EXPECT_EQ(cells(30, 4, (int)message.size()), message);
    set_distance_unit(1);
    EXPECT_EQ(cells(2, 78, 1), "\x1a");
    EXPECT_EQ(cells(4, 78, 1), " ");
    set_distance_unit(3);   // not a unit
    EXPECT_EQ(modes.distance_unit, 1);
}

}  // namespace
