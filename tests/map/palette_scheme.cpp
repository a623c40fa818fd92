/*
 * Tests the palette scheme and the colours button. palette_table holds the colours meant for each
 * entry, while hardware() reads back what a VGA entry shows; the two can differ on purpose. The
 * fixture copies the table before each test and restores it after, with the alternate scheme off
 * and the grid shown. The tests cover the grey start palette fading in, writing table and hardware
 * together or apart, and how toggle_colors treats entries the grid shares.
 */
#include "map/palette_scheme.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"
#include "map/colors_button.h"
#include "ui/stroke_font.h"
#include "../support/machine_setup.h"
#include "state/overlays.h"

namespace {

// Components are VGA DAC levels from 0 to 63.
struct Rgb {
    int r, g, b;
};

int32_t v(Rgb c) { return vga_rgb(c.r, c.g, c.b); }
int32_t hardware(int entry) { return vga_remap_palette(entry, -1); }

class PaletteScheme : public ScreenTest {
protected:
    void prepare() override {
        std::memcpy(saved, palette_table, sizeof saved);
        // a key let go, so that waiting for released keys returns
        ASSERT_EQ(headless_load_script("key Space\n"), 0);
    }
    void finish() override {
        std::memcpy(palette_table, saved, sizeof saved);
        modes.colors_alt = 0;
        overlays.grid_on = 1;
    }
    int32_t saved[PALETTE_TABLE_SIZE];
};

// Entries 2, 6, 10 and 14 are equal in both tables, so the fade leaves them; entry 1 ends at the
// grey set just before it.
TEST_F(PaletteScheme, StartsGreyAndFadesInToItsColours) {
    static const Rgb start[16] = {{12, 12, 12}, {12, 12, 12}, {37, 37, 34}, {21, 21, 21},
                                  {16, 16, 16}, {21, 21, 21}, {47, 49, 51}, {55, 55, 54},
                                  {16, 16, 16}, {16, 16, 16}, {3, 63, 3},   {23, 24, 24},
                                  {12, 12, 12}, {55, 55, 51}, {61, 61, 61}, {0, 0, 0}};
    static const Rgb faded[16] = {{0, 0, 0},    {25, 25, 25}, {37, 37, 34}, {29, 13, 13},
                                  {10, 10, 21}, {20, 28, 18}, {47, 49, 51}, {47, 63, 38},
                                  {19, 19, 26}, {56, 30, 0},  {3, 63, 3},   {63, 24, 16},
                                  {15, 15, 15}, {63, 63, 43}, {61, 61, 61}, {63, 63, 0}};
    load_start_palette();
    for (int i = 0; i < 16; i++) EXPECT_EQ(hardware(i), v(start[i])) << "entry " << i;

    set_palette_entry(1, vga_rgb(25, 25, 25));   // as the map drawing does
    int midnight;
    long t0 = bios_ticks(&midnight);
    fade_in_screen();
    long ticks = bios_ticks(&midnight) - t0;
    for (int i = 0; i < 16; i++) {
        EXPECT_EQ(hardware(i), v(faded[i])) << "entry " << i;
        EXPECT_EQ(palette_table[i], v(faded[i])) << "entry " << i;
    }
    // 2 x 2 ticks, 4 x 1 tick, then the twelve steps
    EXPECT_GE(ticks, 19);
    // With one tick per step the sum is 20 ticks; the bounds give one tick of slack below and four
    // above.
    EXPECT_LE(ticks, 24);
}

TEST_F(PaletteScheme, SetPaletteEntryKeepsTableAndHardwareInStep) {
    set_palette_entry(7, vga_rgb(1, 2, 3));
    EXPECT_EQ(palette_table[7], vga_rgb(1, 2, 3));
    EXPECT_EQ(hardware(7), vga_rgb(1, 2, 3));
    // Entry 17 lies beyond the sixteen hardware entries, so only the table changes.
    set_palette_entry(17, vga_rgb(4, 5, 6));   // an alternative: table only
    EXPECT_EQ(palette_table[17], vga_rgb(4, 5, 6));
    show_palette_entry(8, vga_rgb(7, 8, 9));   // borrowed: hardware only
    EXPECT_EQ(hardware(8), vga_rgb(7, 8, 9));
    EXPECT_EQ(palette_table[8], saved[8]);
}

// With the grid hidden, entries 8 and 9 show the ocean colour in either scheme, so toggling must
// not bring the lines back; with it shown, entry 9 swaps between the two line colours.
TEST_F(PaletteScheme, ToggleColorsFollowsTheGrid) {
    const int32_t ocean = v({10, 10, 21}), land = v({20, 28, 18}), alt_land = v({37, 25, 13});
    const int32_t lines = v({56, 30, 0}), alt_lines = v({26, 40, 48});
    struct Case {
        int grid;
        int32_t nine_on, nine_off;
    } cases[] = {{1, alt_lines, lines}, {0, ocean, ocean}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grid ? "grid shown" : "grid hidden");
        overlays.grid_on = c.grid;
        modes.colors_alt = 0;
        load_palette_table();
        EXPECT_EQ(hardware(9), c.grid ? lines : ocean);

        toggle_colors();
        EXPECT_EQ(modes.colors_alt, 1);
        // Land changes on the hardware only, while entry 3 changes in table and hardware together.
        EXPECT_EQ(hardware(5), alt_land);
        EXPECT_EQ(hardware(9), c.nine_on);
        EXPECT_EQ(hardware(3), v({11, 20, 11}));
        EXPECT_EQ(palette_table[3], v({11, 20, 11}));
        EXPECT_EQ(palette_table[17], palette_table[8]);
        EXPECT_EQ(palette_table[5], land) << "the table keeps the plain land colour";

        toggle_colors();
        EXPECT_EQ(modes.colors_alt, 0);
        EXPECT_EQ(hardware(5), land);
        EXPECT_EQ(hardware(9), c.nine_off);
        EXPECT_EQ(hardware(3), v({29, 13, 13}));
        EXPECT_EQ(palette_table[3], v({29, 13, 13}));
        EXPECT_EQ(hardware(8), c.grid ? v({19, 19, 26}) : ocean);
    }
}

}  // namespace

namespace {

class ColorsButton : public ScreenTest {};

// The box edges are colour 2 with colour 1 inside and lettering in colour 6; the buffer must hold
// an 80 by 13 image, the size the overlay fixture allocates.
TEST_F(ColorsButton, DrawsItsBoxAndAllocatesTheScaleBarBuffer) {
    draw_colors_button();
    auto pixel = [](int x, int y) { return vga_pixels()[y * VGA_WIDTH + x]; };
    EXPECT_EQ(pixel(595, 168), 2);
    EXPECT_EQ(pixel(635, 187), 2);
    EXPECT_EQ(pixel(597, 184), 1);
    int lettering = 0;
    for (int y = 174; y <= 181; y++)
        for (int x = 604; x < 628; x++) lettering += pixel(x, y) == 6;
    EXPECT_GT(lettering, 20);
    ASSERT_NE(save_unders.scale_bar_image.data, nullptr);
    EXPECT_GE(save_unders.scale_bar_image.capacity, vga_image_size(0, 0, 79, 12));
}

}  // namespace
