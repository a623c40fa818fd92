// The VGA-style screen operations the program relies on.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "frame/platform/dos.h"
#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"
#include "frame/platform/vga_render.h"
#include "ui/text_page.h"

namespace {

// Each test starts from platform_reset and the 640-wide graphics mode. The call must return 30,
// the row count later tests use when they address text cells in rows 1 to 30, each 16 pixels high.
class Screen : public ::testing::Test {
protected:
    void SetUp() override {
        platform_reset();
        ASSERT_EQ(vga_set_mode(VGA_MODE_VGA640), 30);
    }
    // px reads one pixel's colour index. count tallies the pixels of one colour in an inclusive
    // box, so count(c, 0, 0, 639, 479) covers the whole 640x480 screen.
    static int px(int x, int y) { return vga_get_pixel(x, y); }
    static int count(int colour, int x1, int y1, int x2, int y2) {
        int n = 0;
        for (int y = y1; y <= y2; y++)
            for (int x = x1; x <= x2; x++) n += px(x, y) == colour;
        return n;
    }
};

TEST_F(Screen, ModesAndConfiguration) {
    VideoConfig cfg;
    vga_get_config(&cfg);
    EXPECT_EQ(cfg.bits_per_pixel, 4);
    EXPECT_EQ(cfg.text_columns, 80);
    // The default mode returns 25 and reports 0 bits per pixel, which goes with vga_is_graphics
    // turning false.
    EXPECT_EQ(vga_set_mode(VGA_MODE_DEFAULT), 25);
    vga_get_config(&cfg);
    EXPECT_EQ(cfg.bits_per_pixel, 0);
    EXPECT_FALSE(vga_is_graphics());
    EXPECT_EQ(vga_set_mode(7), 0);   // a mode it cannot set
}

// Passing -1 only queries the entry. Any other value installs the new colour and still returns the
// one it replaced.
TEST_F(Screen, PaletteRemapReturnsPreviousAndQueries) {
    int32_t standard4 = vga_rgb(42, 0, 0);
    EXPECT_EQ(vga_remap_palette(4, -1), standard4);
    EXPECT_EQ(vga_remap_palette(4, vga_rgb(1, 2, 3)), standard4);
    EXPECT_EQ(vga_remap_palette(4, -1), vga_rgb(1, 2, 3));
    // The packed value keeps the first vga_rgb argument in the low byte, so (1, 2, 3) reads back
    // as 0x030201.
    EXPECT_EQ(vga_remap_palette(4, -1), 0x030201);
}

TEST_F(Screen, LinesIncludeBothEnds) {
    vga_set_color(5);
    vga_move_to(10, 10);
    vga_line_to(20, 15);
    EXPECT_EQ(px(10, 10), 5);
    EXPECT_EQ(px(20, 15), 5);
    // From (10,10) to (20,15), x changes by 10 and y by 5. One pixel per x step gives 11 pixels,
    // both ends counted.
    EXPECT_EQ(count(5, 0, 0, 639, 479), 11);
    vga_move_to(30, 30);
    // A line of zero length still plots its single point.
    vga_line_to(30, 30);
    EXPECT_EQ(px(30, 30), 5);
}

TEST_F(Screen, LineStyleMasks) {
    vga_set_color(3);
    struct Case {
        uint16_t mask;
        int lit;   // of 32 pixels
    } cases[] = {{0xFFFF, 32}, {0xAAAA, 16}, {0x2222, 8}, {0x3333, 16}, {0x7373, 20}};
    int y = 50;
    for (auto c : cases) {
        vga_set_line_style(c.mask);
        vga_move_to(0, y);
        vga_line_to(31, y);
        EXPECT_EQ(count(3, 0, y, 31, y), c.lit) << std::hex << c.mask;
        y += 2;
    }
    // With 0xAAAA, bit 15 decides pixel 0 and bit 14 decides pixel 1, so only the first of the two
    // is lit.
    vga_set_line_style(0xAAAA);
    vga_move_to(0, 100);
    vga_line_to(3, 100);
    EXPECT_EQ(px(0, 100), 3);   // the mask starts with its top bit
    EXPECT_NE(px(1, 100), 3);
}

TEST_F(Screen, RectanglesHaveInclusiveCorners) {
    vga_set_color(7);
    // Corners are inclusive: x 10..19 and y 20..29 make a 10 by 10 square, 100 pixels.
    vga_rectangle(VGA_FILL, 10, 20, 19, 29);
    EXPECT_EQ(count(7, 0, 0, 100, 100), 100);
    vga_set_color(9);
    // The outline of a 5 by 4 box is two rows of 5 plus two columns of 2 between them, 14 pixels.
    // (52,51) lies inside and stays blank.
    vga_rectangle(VGA_BORDER, 50, 50, 54, 53);
    EXPECT_EQ(count(9, 0, 0, 100, 100), 14);
    EXPECT_EQ(px(54, 53), 9);
    EXPECT_EQ(px(52, 51), 0);
}

TEST_F(Screen, EllipseBorderAndFillShareTheirBox) {
    vga_set_color(2);
    // Both ellipses use a 40 by 20 box, so each touches its box at the middle of every side:
    // (x0,110), (x0+40,110), (x0+20,100) and (x0+20,120).
    vga_ellipse(VGA_FILL, 100, 100, 140, 120);
    vga_set_color(6);
    vga_ellipse(VGA_BORDER, 200, 100, 240, 120);
    for (int x0 : {100, 200}) {
        int c = x0 == 100 ? 2 : 6;
        EXPECT_EQ(px(x0, 110), c);
        EXPECT_EQ(px(x0 + 40, 110), c);
        EXPECT_EQ(px(x0 + 20, 100), c);
        EXPECT_EQ(px(x0 + 20, 120), c);
        // Rows 95..99 lie just above the box and must hold none of the colour.
        EXPECT_EQ(count(c, x0 - 5, 95, x0 + 45, 99), 0);
        EXPECT_EQ(px(x0 + 1, 101), 0);   // corners stay outside
    }
    // The centre (120,110) is coloured only in the filled ellipse. The bordered one leaves
    // (220,110) blank.
    EXPECT_EQ(px(120, 110), 2);
    EXPECT_EQ(px(220, 110), 0);
}

TEST_F(Screen, ArcRunsCounterClockwise) {
    vga_set_color(4);
    // from the ray to the right to the ray upwards: the upper right quarter
    vga_arc(100, 100, 200, 200, 200, 150, 150, 100);
    // The box 100..200 has its centre at (150,150). The start point (200,150) lies right of the
    // centre and the end point (150,100) lies above it. The arc must therefore fall in x 151..200,
    // y 100..149, with nothing in the lower half or the upper-left quarter.
    EXPECT_GT(count(4, 151, 100, 200, 149), 20);
    EXPECT_EQ(count(4, 100, 151, 200, 200), 0);
    EXPECT_EQ(count(4, 100, 100, 149, 149), 0);
}

TEST_F(Screen, FloodFillStopsAtBoundary) {
    vga_set_color(5);
    // Colour 5 is the boundary passed to vga_flood_fill. The fill stops only there, so the 8 at
    // (30,30) is covered too, and the inside 11..49 gives 39 times 39, 1521 pixels.
    vga_rectangle(VGA_BORDER, 10, 10, 50, 50);
    vga_set_color(8);
    vga_set_pixel(30, 30);   // another colour inside is filled over
    vga_set_color(6);
    vga_flood_fill(20, 20, 5);
    EXPECT_EQ(count(6, 11, 11, 49, 49), 39 * 39);
    EXPECT_EQ(count(6, 0, 0, 639, 9), 0);
    EXPECT_EQ(px(60, 60), 0);
    vga_flood_fill(10, 10, 5);   // seed on the boundary: nothing
    EXPECT_EQ(px(10, 10), 5);
}

TEST_F(Screen, FloodFillDoesNotLoopWhenFillingWithTheSeedColour) {
    vga_set_color(5);
    vga_rectangle(VGA_BORDER, 0, 0, 9, 9);
    vga_set_color(0);
    // The seed (5,5) is blank, 0, and the fill colour is also 0. The test passes only if the call
    // returns, leaving the pixel 0 and the border 5.
    vga_flood_fill(5, 5, 5);
    EXPECT_EQ(px(5, 5), 0);
    EXPECT_EQ(px(0, 0), 5);
}

TEST_F(Screen, ImagesRoundTripExactly) {
    // Pixels (300+i%20, 200+i/20) for i 0..199 fill a 20 by 10 area with the 16 colours in turn.
    for (int i = 0; i < 200; i++) {
        vga_set_color(i % 16);
        vga_set_pixel(300 + i % 20, 200 + i / 20);
    }
    // vga_image_size gives the buffer length for the inclusive box. vga_get_image fills that
    // buffer and vga_put_image reads it back.
    std::vector<uint8_t> buf(vga_image_size(300, 200, 319, 209));
    vga_get_image(300, 200, 319, 209, buf.data());
    std::vector<uint8_t> before(vga_pixels(), vga_pixels() + VGA_WIDTH * VGA_HEIGHT);
    vga_set_color(1);
    // The larger rectangle covers the whole area, so putting the image back must restore every
    // pixel from the snapshot. (290,190) lies outside the image and keeps colour 1.
    vga_rectangle(VGA_FILL, 290, 190, 330, 220);
    vga_put_image(300, 200, buf.data());
    for (int y = 200; y <= 209; y++)
        for (int x = 300; x <= 319; x++) ASSERT_EQ(px(x, y), before[y * VGA_WIDTH + x]);
    EXPECT_EQ(px(290, 190), 1);
}

// Areas hanging over an edge: off-screen pixels read as 0, only the on-screen
// part is put back, and nothing spills into the next or previous row.
TEST_F(Screen, ImagesOverTheEdgesAreClipped) {
    // pattern yields 1..15 and never 0, so a 0 in the buffer can only come from an off-screen
    // pixel.
    auto pattern = [](int x, int y) { return (uint8_t)((x * 7 + y * 3 + x / 5) % 15 + 1); };
    // The boxes hang over each edge and corner, lie wholly off screen, span wider than the screen,
    // or cover a single pixel.
    struct Box { int x1, y1, x2, y2; } boxes[] = {
        {-5, 100, 20, 110},  {630, 100, 645, 110}, {100, -4, 120, 6},    {100, 470, 120, 490},
        {-3, -3, 4, 4},      {635, 475, 650, 490}, {-30, 50, -10, 60},   {650, 50, 660, 60},
        {100, -20, 110, -1}, {-2, 200, 641, 203},  {320, 240, 320, 240},
    };
    for (const Box& b : boxes) {
        uint8_t* p = vga_pixels_mut();
        for (int y = 0; y < VGA_HEIGHT; y++)
            for (int x = 0; x < VGA_WIDTH; x++) p[y * VGA_WIDTH + x] = pattern(x, y);
        std::vector<uint8_t> buf(vga_image_size(b.x1, b.y1, b.x2, b.y2));
        vga_get_image(b.x1, b.y1, b.x2, b.y2, buf.data());
        // The check skips the buffer's first 4 bytes and reads the pixels row by row after them.
        const uint8_t* in = buf.data() + 4;
        bool read_ok = true;
        for (int y = b.y1; y <= b.y2; y++)
            for (int x = b.x1; x <= b.x2; x++) {
                bool on = x >= 0 && x < VGA_WIDTH && y >= 0 && y < VGA_HEIGHT;
                read_ok &= *in++ == (on ? pattern(x, y) : 0);
            }
        EXPECT_TRUE(read_ok) << b.x1 << "," << b.y1;
        // put the image back one pixel to the right and down over a blank screen
        std::memset(p, 0, VGA_WIDTH * VGA_HEIGHT);
        vga_put_image(b.x1 + 1, b.y1 + 1, buf.data());
        int wrong = 0;
        for (int y = 0; y < VGA_HEIGHT; y++)
            for (int x = 0; x < VGA_WIDTH; x++) {
                // The pixel at (x,y) came from (x-1,y-1). It holds the pattern only if that source
                // lay in the box and on screen. For example, a source in column -1 lands at x 0
                // and must stay blank. Sources past the right or bottom edge land off screen, so
                // only the low bounds are checked.
                int sx = x - 1, sy = y - 1;
                bool inside = sx >= b.x1 && sx <= b.x2 && sy >= b.y1 && sy <= b.y2;
                bool was_on = sx >= 0 && sy >= 0;
                wrong += px(x, y) != (inside && was_on ? pattern(sx, sy) : 0);
            }
        EXPECT_EQ(wrong, 0) << b.x1 << "," << b.y1;
    }
}

TEST_F(Screen, TextCellsAreTheGlyphInTwoColours) {
    vga_set_text_color(14);
    vga_set_background(1);
    for (int row : {1, 17, 30})
        for (int col : {1, 41, 80}) {
            vga_set_text_position(row, col);
            // 0x41+row+col gives a different character in each of the nine cells.
            uint8_t ch = (uint8_t)(0x41 + row + col);
            char s[2] = {(char)ch, 0};
            vga_out_text(s);
            const uint8_t* g = vga_glyph(ch);
            int wrong = 0;
            // Cell (row, col) covers x (col-1)*8 to +7 and y (row-1)*16 to +15; for example, row
            // 30, col 80 is x 632..639, y 464..479. Glyph bit 7 is the leftmost pixel. Set bits
            // take text colour 14 and clear bits take background 1.
            for (int r = 0; r < 16; r++)
                for (int b = 0; b < 8; b++)
                    wrong += px((col - 1) * 8 + b, (row - 1) * 16 + r) != ((g[r] >> (7 - b) & 1) ? 14 : 1);
            EXPECT_EQ(wrong, 0) << row << "," << col;
            // vga_cell_char reads back the character that a cell still shows.
            EXPECT_EQ(vga_cell_char(row, col), ch);
        }
}

TEST_F(Screen, TextCellsOverwriteWithBackground) {
    vga_set_color(12);
    vga_rectangle(VGA_FILL, 0, 0, 639, 479);
    vga_set_text_position(30, 1);
    vga_set_text_color(14);
    vga_set_background(0);
    vga_out_text("AB");
    // the cells (1..16 rows of pixels) take text and background colours only
    EXPECT_EQ(count(12, 0, 464, 15, 479), 0);
    // "AB" covers x 0..15 of row 30 (y 464..479). None of the red 12 may stay there, the A must
    // draw some yellow 14, and x 16, just past the B, is still red.
    EXPECT_GT(count(14, 0, 464, 7, 479), 10);
    EXPECT_EQ(px(16, 464), 12);
    EXPECT_EQ(vga_cell_char(30, 1), 'A');
    EXPECT_EQ(vga_cell_char(30, 2), 'B');
    vga_set_color(3);
    vga_set_pixel(3, 470);   // painted over
    // One pixel changed inside the A stops the cell from reading as a character, giving -1. Column
    // 3 was never written and also gives -1.
    EXPECT_EQ(vga_cell_char(30, 1), -1);
    EXPECT_EQ(vga_cell_char(30, 3), -1);
}

TEST_F(Screen, TextModeWritesCharacterAndAttribute) {
    vga_set_mode(VGA_MODE_TEXT);
    vga_set_text_position(2, 3);
    vga_set_text_color(16 + 4);   // blinking red
    vga_set_background(1);
    vga_out_text("Hi");
    const uint8_t* mem = vga_text_memory();
    // Text memory holds two bytes per cell, character then attribute, with 80 cells to a row. Row
    // 2, col 3 is therefore cell 1*80+2.
    EXPECT_EQ(mem[(1 * 80 + 2) * 2], 'H');
    // The attribute packs blink (0x80, from text colour 16 and up), background 1 in bits 4..6
    // (0x10) and foreground 4.
    EXPECT_EQ(mem[(1 * 80 + 2) * 2 + 1], 0x80 | 0x10 | 4);
}

TEST_F(Screen, Cp437GlyphsAreThere) {
    // box drawing, blocks, arrows and symbols the program writes
    for (int code : {0xC4, 0xCD, 0xC9, 0xBA, 0xDB, 0xDF, 0xDC, 0x18, 0x19, 0x1A, 0x1B, 0x04, 0xF8, 0xF1,
                     0xAB, 0xE4, 0xFA, 0xF9, 0x82, 0x81, 0xA4}) {
        const uint8_t* g = vga_glyph(code);
        int lit = 0;
        // Each listed glyph must light at least one bit in its 16 rows of 8.
        for (int r = 0; r < 16; r++) lit += __builtin_popcount(g[r]);
        EXPECT_GT(lit, 0) << std::hex << code;
    }
    // 0xDB must be lit in every row. 0xDF has a full top row and an empty bottom row.
    const uint8_t* full = vga_glyph(0xDB);
    for (int r = 0; r < 16; r++) EXPECT_EQ(full[r], 0xFF);
    const uint8_t* upper = vga_glyph(0xDF);
    EXPECT_EQ(upper[0], 0xFF);
    EXPECT_EQ(upper[15], 0x00);
}

// Text colours 16-31 blink: seen half the time on their own background,
// as the title screen's black-on-grey " <F1>" is.
TEST_F(Screen, BlinkingTextShowsOnItsBackgroundHalfTheTime) {
    vga_set_mode(VGA_MODE_TEXT);
    TextPage page{};
    ASSERT_EQ(text_page_create(&page, 7, 0), 0);
    text_page_position(1, 24);
    text_page_colour(16, 7);
    text_page_write("#");
    text_page_show(&page);
    // Both blink phases are rendered into separate buffers; true selects the phase in which
    // blinking text shows.
    std::vector<uint8_t> on(VGA_WIDTH * VGA_HEIGHT), off(VGA_WIDTH * VGA_HEIGHT);
    vga_render_text(on.data(), true, false);
    vga_render_text(off.data(), false, false);
    int black_on = 0, black_off = 0, grey_on = 0;
    // The cell examined is x 0..7, y 368..383, 128 pixels. One phase must show black glyph pixels
    // on grey, and the other phase no black at all.
    for (int y = 23 * 16; y < 24 * 16; y++)
        for (int x = 0; x < 8; x++) {
            black_on += on[y * VGA_WIDTH + x] == 0;
            grey_on += on[y * VGA_WIDTH + x] == 7;
            black_off += off[y * VGA_WIDTH + x] == 0;
        }
    EXPECT_GT(black_on, 10);    // the glyph, in black
    EXPECT_GT(grey_on, 60);     // on grey
    EXPECT_EQ(black_off, 0);    // gone in the other half
    // The test frees the page's cells array itself.
    delete[] page.cells;
}

// A host shows a new picture only when something it shows has changed: the
// screen, the pointer over graphics, or the blink phase of text.
TEST_F(Screen, APictureIsShownAgainOnlyWhenItWouldLookDifferent) {
    // Two looks HALF_BLINK_US apart fall in different blink phases. 1000 microseconds more stays
    // in the same phase.
    constexpr long long HALF_BLINK_US = 266000;
    mouse_reset();
    PictureState shown;
    // picture_changed compares the new state with shown, stores the new state there, and returns
    // whether anything differed. The default-constructed state differs from the first real one.
    EXPECT_TRUE(picture_changed(&shown, picture_state(0)));
    EXPECT_FALSE(picture_changed(&shown, picture_state(0)));
    EXPECT_FALSE(picture_changed(&shown, picture_state(HALF_BLINK_US)));   // graphics do not blink
    vga_set_pixel(5, 5);
    EXPECT_TRUE(picture_changed(&shown, picture_state(0)));
    // Showing the pointer over graphics changes the picture once; the repeated call finds nothing
    // new.
    mouse_show();
    EXPECT_TRUE(picture_changed(&shown, picture_state(0)));
    EXPECT_FALSE(picture_changed(&shown, picture_state(0)));
    mouse_set_position(100, 50);
    EXPECT_TRUE(picture_changed(&shown, picture_state(0)));
    // The stored state keeps the pointer position.
    EXPECT_EQ(shown.x, 100);
    EXPECT_EQ(shown.y, 50);
    shown = PictureState{};   // the shown picture was lost
    EXPECT_TRUE(picture_changed(&shown, picture_state(0)));

    vga_set_mode(VGA_MODE_TEXT);
    EXPECT_TRUE(picture_changed(&shown, picture_state(0)));
    EXPECT_FALSE(shown.pointer);   // no pointer over text
    mouse_set_position(200, 60);
    // Over text the pointer is not part of the picture, so moving it changes nothing, while the
    // blink phase still does.
    EXPECT_FALSE(picture_changed(&shown, picture_state(0)));
    EXPECT_TRUE(picture_changed(&shown, picture_state(HALF_BLINK_US)));
    EXPECT_FALSE(picture_changed(&shown, picture_state(HALF_BLINK_US + 1000)));
    mouse_hide();
}

}  // namespace
