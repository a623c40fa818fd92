#include "map/world_map.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "state/modes.h"
#include "frame/platform/host.h"
#include "frame/platform/vga.h"
#include "frame/platform/vga_render.h"
#include "map/palette_scheme.h"
#include "map/world_outline.h"
#include "ui/draw.h"
#include "ui/stroke_font.h"
#include "../support/machine_setup.h"

namespace {

// lround rounds halves away from zero: longitude -145 gives -217.5, rounded to -218, so column
// 102.
int col(double lon) { return 320 + (int)std::lround(1.5 * lon); }
int row(double lat) { return 240 - (int)std::lround(1.5 * lat); }

class WorldMap : public ScreenTest {
protected:
    void prepare() override {
        modes.cities_only = 0;
        draw::frame(12, 49, 104, 591, 376);
        draw_world_map();
    }

    static int pixel(int x, int y) { return vga_pixels()[y * VGA_WIDTH + x]; }
};

TEST_F(WorldMap, OceansLandAndIceWhereTheyBelong) {
    struct Sample {
        const char* place;
        double lon, lat;
        int colour;
    } samples[] = {
        {"North Pacific", -145, 7, 4},   {"South Pacific", -125, -27, 4},
        {"Tasman Sea", 157, -37, 4},     {"North Atlantic", -37, 27, 4},
        {"South Atlantic", -23, -27, 4}, {"Indian Ocean", 75, -17, 4},
        {"Arabian Sea", 63, 13, 4},      {"Caspian Sea", 51, 42, 4},
        {"Sahara", 12, 25, 5},           {"Brazil", -52, -8, 5},
        {"Siberia", 103, 63, 5},         {"Australia", 133, -24, 5},
        {"North America", -102, 44, 5}, {"Madagascar", 46.5, -19, 5},
        {"Great Britain", -1.5, 53, 5},  {"Japan", 138.5, 36.5, 5},
        {"Borneo", 114, 1, 5},           {"New Zealand", 175.5, -39, 5},
        {"Greenland", -42, 73, 6},       {"Greenland's south", -45, 64, 6},
        {"Antarctica", 40, -80, 6},      {"Antarctica", -100, -84, 6},
    };
    for (const Sample& s : samples)
        EXPECT_EQ(pixel(col(s.lon), row(s.lat)), s.colour) << s.place;
    // Rows 375 and 106 lie at the south pole and just below the north pole, and must be ice the
    // whole width.
    for (int x = 51; x <= 590; x++) {
        EXPECT_EQ(pixel(x, 375), 6) << x;
        EXPECT_EQ(pixel(x, 106), 6) << x;
    }
}

TEST_F(WorldMap, GridAndDottedCirclesInOpenOcean) {
    // 160W is column 320 - 240 = 80; colour 9 marks the prime meridian and equator, 8 the other
    // lines.
    EXPECT_EQ(pixel(80, row(7)), 8) << "meridian 160W";
    EXPECT_EQ(pixel(col(-145), 225), 8) << "parallel 10N";
    EXPECT_EQ(pixel(320, row(-45)), 9) << "prime meridian";
    EXPECT_EQ(pixel(col(-23), 240), 9) << "equator";
    EXPECT_EQ(pixel(320, 240), 9);
    // tropics and polar circles: every fourth pixel, in open water
    struct Dotted {
        int y, x1, x2;
    } rows[] = {{205, 100, 140}, {275, 100, 140}, {141, 300, 318}, {339, 326, 346}};
    for (const Dotted& d : rows) {
        int lit = 0;
        for (int x = d.x1; x < d.x2; x++) {
            int c = pixel(x, d.y);
            EXPECT_TRUE(c == 4 || c == 8 || c == 9) << x << "," << d.y;
            lit += c == 9;
        }
        EXPECT_GE(lit, (d.x2 - d.x1) / 4 - 1) << d.y;
        EXPECT_LE(lit, (d.x2 - d.x1) / 4 + 2) << d.y;
    }
    // the circles' names in colour 9
    int named = 0;
    for (int y = 131; y <= 138; y++)
        for (int x = 378; x < 402; x++) named += pixel(x, y) == 9;
    EXPECT_GT(named, 10) << "Arctic";
}

// A fill that leaked would flood the ocean; the land count pins every seed
// to its own land mass.
TEST_F(WorldMap, LandShareMatchesTheOutline) {
    // The map area is 540 by 271 = 146340 pixels, so the allowed gap from
    // world_outline_land_pixels is 731.
    int land = 0, total = 0;
    for (int y = 105; y <= 375; y++)
        for (int x = 51; x <= 590; x++) {
            total++;
            land += pixel(x, y) == 5;
        }
    double share = (double)land / total;
    EXPECT_GT(share, 0.20);
    EXPECT_LT(share, 0.28);
    EXPECT_NEAR(land, world_outline_land_pixels, total / 200);
    // nothing outside the frame was touched
    for (int x = 0; x < VGA_WIDTH; x++) {
        EXPECT_EQ(pixel(x, 103), 0);
        EXPECT_EQ(pixel(x, 377), 0);
    }
    for (int y = 104; y <= 376; y++) {
        EXPECT_EQ(pixel(49, y), 12);
        EXPECT_EQ(pixel(591, y), 12);
    }
}

TEST_F(WorldMap, SetsEntryOneSavesTheWindowAreaAndDrawsCaptions) {
    EXPECT_EQ(palette_table[1], vga_rgb(25, 25, 25));
    EXPECT_EQ(vga_remap_palette(1, -1), vga_rgb(25, 25, 25));
    ASSERT_NE(save_unders.map_under_city_window.data, nullptr);

    std::vector<uint8_t> before = screen_copy();
    // Blanking the area and restoring it must give back the exact screen, so the buffer covers
    // that whole rectangle.
    vga_set_color(0);
    vga_rectangle(VGA_FILL, 34, 297, 140, 389);
    restore_area(&save_unders.map_under_city_window, 34, 297);
    EXPECT_EQ(std::memcmp(before.data(), vga_pixels(), before.size()), 0);

    EXPECT_EQ(vga_cell_char(2, 44), 'G');
    EXPECT_EQ(vga_cell_char(2, 52), '0');
    EXPECT_EQ(vga_cell_char(2, 63), 'D');
    EXPECT_EQ(vga_cell_char(2, 79), 'M');
    EXPECT_EQ(vga_cell_char(3, 79), 'N');
    EXPECT_EQ(vga_cell_char(4, 79), 'K');
    EXPECT_EQ(pixel(0, 25), 14) << "Termini bracket";
    EXPECT_EQ(pixel(158, 25), 14);

    // a second drawing paints the same picture and keeps its buffers
    uint8_t* kept = save_unders.map_under_city_window.data;
    // Drawing again must reuse the same buffer and repaint identical pixels.
    draw_world_map();
    EXPECT_EQ(save_unders.map_under_city_window.data, kept);
    EXPECT_EQ(std::memcmp(before.data(), vga_pixels(), before.size()), 0);

    // The palette is loaded first so the written image shows the final colours.
    load_palette_table();
    vga_write_png("map_world.png", vga_pixels(), VGA_WIDTH, VGA_HEIGHT, vga_palette());
}

}  // namespace
