/*
 * Checks the pictures that draw_dialog_pictures renders into save-under buffers: a GMT setter, a
 * radius panel, a heading dial, a home/end chooser and the erase/save base. Each picture test
 * clears the screen, restores one buffer at a fixed corner and probes chosen pixels for their
 * colours, so any shifted stroke or fill fails. The first test checks that drawing again keeps the
 * same buffers, leaves the palette as it was and leaves the screen clear.
 */
#include "panels_fixture.h"
#include "ui/dialog_pictures.h"

namespace {

class Pictures : public PanelTest {};

struct Spot { int x, y, colour; };

// The screen is cleared first so any pixel the picture does not cover reads 0. The ASSERT on saved
// stops the helper before restoring an unfilled buffer. Spots are absolute screen coordinates, so
// a picture restored at (0, 11) is probed from row 11 down.
void expect_spots(const SaveBuffer& picture, int px, int py, std::initializer_list<Spot> spots) {
    vga_clear_screen();
    ASSERT_EQ(picture.saved, 1);
    restore_area(&picture, px, py);
    for (const Spot& s : spots) EXPECT_EQ(vga_get_pixel(s.x, s.y), s.colour) << s.x << "," << s.y;
}

TEST_F(Pictures, DrawnOnceWithThePaletteKept) {
    int32_t palette[16];
    // Each entry is remapped to a distinct colour built from i, 2i and 3i. The values then read
    // back from vga_palette are what the drawing must leave untouched.
    for (int i = 0; i < 16; i++) palette[i] = vga_remap_palette(i, vga_rgb(i, 2 * i, 3 * i));
    for (int i = 0; i < 16; i++) palette[i] = vga_palette()[i];
    uint8_t* first = save_unders.dialog_pictures.gmt_setter.data;
    paint_test_pattern();
    ASSERT_EQ(draw_dialog_pictures(), 0);
    // An unchanged data pointer shows the pictures are redrawn into the existing buffers rather
    // than reallocated.
    EXPECT_EQ(save_unders.dialog_pictures.gmt_setter.data, first);   // buffers are kept
    for (int i = 0; i < 16; i++) EXPECT_EQ(vga_palette()[i], palette[i]) << i;
    // the screen is left clear
    for (int y = 0; y < 80; y++)
        for (int x = 0; x < 100; x++) ASSERT_EQ(vga_get_pixel(x, y), 0);
}

TEST_F(Pictures, GmtSetter) {
    expect_spots(save_unders.dialog_pictures.gmt_setter, 0, 0, {
        {0, 0, 13}, {80, 28, 13}, {1, 1, 0},
        {14, 6, 1}, {8, 13, 1}, {10, 20, 1},     // up arrow, head filled
        {12, 11, 14}, {14, 9, 14}, {16, 11, 14},  // plus
        {66, 22, 1}, {60, 15, 1}, {70, 5, 1},     // down arrow
        {64, 17, 14}, {68, 17, 14},               // minus
        {33, 7, 2}, {37, 6, 2}, {41, 5, 2}, {40, 23, 2}, {44, 27, 2},  // hand
        {43, 20, 0}, {47, 18, 0},                  // thumb
    });
}

TEST_F(Pictures, RadiusPanel) {
    expect_spots(save_unders.dialog_pictures.radius_panel, 0, 0, {
        {0, 0, 13}, {79, 27, 13}, {2, 2, 2}, {78, 26, 2},
        {4, 4, 6}, {5, 5, 4}, {14, 14, 6}, {22, 9, 4},
        {56, 24, 6}, {57, 23, 4}, {66, 10, 6}, {61, 14, 6}, {58, 6, 4},
        {27, 4, 0}, {53, 15, 0}, {27, 16, 11}, {53, 24, 11},
        {33, 12, 14},   // foot of '8' of "800"
        {31, 23, 0},    // foot of 'C' of "CANCEL" (size 5)
    });
}

TEST_F(Pictures, HeadingDial) {
    // The dial is restored with its top at row 11, so every spot has y of 11 or more, from the
    // corner at (0, 11) to (88, 49).
    expect_spots(save_unders.dialog_pictures.heading_dial, 0, 11, {
        {0, 11, 13}, {88, 49, 13}, {1, 12, 2}, {87, 48, 2},
        {4, 15, 14}, {26, 45, 14}, {5, 16, 12}, {25, 44, 12},
        {8, 30, 6}, {14, 30, 6}, {20, 18, 6}, {20, 42, 6}, {21, 30, 6}, {22, 24, 6}, {22, 36, 6},
        {9, 24, 12}, {23, 40, 12},
        {80, 30, 6}, {74, 30, 6}, {68, 18, 6}, {67, 30, 6}, {66, 36, 6}, {65, 40, 12},
        {30, 15, 0}, {57, 32, 0}, {30, 33, 11}, {57, 45, 11},
        {32, 35, 0}, {36, 43, 0}, {41, 39, 0}, {47, 40, 0}, {53, 43, 0}, {34, 41, 11},
    });
}

TEST_F(Pictures, HomeEndChooser) {
    // Restored at (3, 7), the picture's first row is colour 0 and the spots start at that corner.
    expect_spots(save_unders.dialog_pictures.home_end, 3, 7, {
        {3, 7, 0}, {80, 8, 0},
        {3, 9, 14}, {80, 67, 14}, {4, 10, 6}, {5, 11, 2}, {77, 64, 2}, {20, 20, 0},
        {28, 25, 10}, {29, 26, 10}, {28, 17, 10},   // 'H' of "HOME", heavy
        {32, 58, 11}, {33, 59, 11},                 // 'E' of "END"
        {7, 31, 2}, {76, 45, 2}, {6, 32, 1}, {77, 44, 1}, {50, 38, 1},
        {21, 41, 6},                                // 'N' of "Neither"
    });
}

TEST_F(Pictures, EraseSaveBase) {
    // The base is restored at the origin; colour 2 at (0, 0) and (94, 16) and colour 1 one step
    // inside show its two-tone edge.
    expect_spots(save_unders.dialog_pictures.erase_save, 0, 0, {
        {0, 0, 2}, {94, 16, 2}, {1, 1, 2}, {2, 2, 1}, {92, 14, 1}, {6, 4, 0}, {42, 12, 0}, {43, 12, 1},
    });
}

}  // namespace
