/*
 * Checks the stroke font's size table and how the text pen moves: the start-up values of all 15
 * sizes, their derived measures and the width of a space, a game-time redefinition of size 12,
 * codes that only advance the pen, and the pen after draw_text and text_newline.
 */
#include <gtest/gtest.h>

#include "frame/platform/host.h"
#include "frame/platform/vga.h"
#include "ui/stroke_font.h"
#include "../support/machine_setup.h"

namespace {

// One size: the five values it is defined from, in define_font_size's order after the size number,
// then the measures derived from them, then the advance of one glyph. Row 3, for example, has 5 9
// 2 14 and 0, which give W 4, W2 2, W4 1, W34 3, H 8, H2 4, H4 2, H34 6, M 3, M2 6 and an advance
// of 7.
struct Row {
    int w, h, s, lf, bold, W, W2, W4, W34, H, H2, H4, H34, M, M2, advance;
};

// The start-up table, with the derived values and the pen advance.
const Row start_up[15] = {
    {5, 7, 1, 9, 0, 4, 2, 1, 3, 6, 3, 1, 5, 2, 4, 6},
    {9, 9, 2, 11, 1, 8, 4, 2, 6, 8, 4, 2, 6, 3, 6, 11},
    {5, 7, 2, 11, 0, 4, 2, 1, 3, 6, 3, 1, 5, 2, 4, 7},
    {5, 9, 2, 14, 0, 4, 2, 1, 3, 8, 4, 2, 6, 3, 6, 7},
    {7, 7, 2, 14, 0, 6, 3, 1, 5, 6, 3, 1, 5, 2, 4, 9},
    {3, 7, 1, 9, 0, 2, 1, 0, 2, 6, 3, 1, 5, 2, 4, 4},
    {3, 5, 1, 7, 0, 2, 1, 0, 2, 4, 2, 1, 3, 1, 2, 4},
    {5, 5, 1, 7, 0, 4, 2, 1, 3, 4, 2, 1, 3, 1, 2, 6},
    {5, 9, 1, 14, 0, 4, 2, 1, 3, 8, 4, 2, 6, 3, 6, 6},
    {6, 7, 2, 14, 0, 5, 2, 1, 4, 6, 3, 1, 5, 2, 4, 8},
    {4, 7, 1, 14, 0, 3, 1, 0, 3, 6, 3, 1, 5, 2, 4, 5},
    {5, 5, 2, 7, 0, 4, 2, 1, 3, 4, 2, 1, 3, 1, 2, 7},
    {9, 5, 2, 7, 0, 8, 4, 2, 6, 4, 2, 1, 3, 1, 2, 11},
    {9, 11, 3, 11, 1, 8, 4, 2, 6, 10, 5, 2, 8, 4, 8, 12},
    {5, 7, 2, 13, 0, 4, 2, 1, 3, 6, 3, 1, 5, 2, 4, 7},
};

// Draws one glyph at (100, 100) and reads the text pen back. The glyph must not move the pen up or
// down, and its width is how far the pen moved. The size stays selected afterwards.
int advance_of(int size, int code) {
    select_font_size(size);
    set_text_origin(100, 100);
    draw_glyph(code);
    int x, y;
    text_pen(&x, &y);
    EXPECT_EQ(y, 100);
    return x - 100;
}

// Each field is compared one by one so that a failure names it. The advance is measured by drawing
// a space, so the size also ends up selected.
void expect_row(int size, const Row& r) {
    const FontSize& f = font_size(size);
    SCOPED_TRACE("size " + std::to_string(size));
    EXPECT_EQ(f.w, r.w);
    EXPECT_EQ(f.h, r.h);
    EXPECT_EQ(f.s, r.s);
    EXPECT_EQ(f.lf, r.lf);
    EXPECT_EQ(f.bold, r.bold);
    EXPECT_EQ(f.W, r.W);
    EXPECT_EQ(f.W2, r.W2);
    EXPECT_EQ(f.W4, r.W4);
    EXPECT_EQ(f.W34, r.W34);
    EXPECT_EQ(f.H, r.H);
    EXPECT_EQ(f.H2, r.H2);
    EXPECT_EQ(f.H4, r.H4);
    EXPECT_EQ(f.H34, r.H34);
    EXPECT_EQ(f.M, r.M);
    EXPECT_EQ(f.M2, r.M2);
    EXPECT_EQ(advance_of(size, ' '), r.advance);
}

class FontMetrics : public ScreenTest {};

TEST_F(FontMetrics, StartUpSizesMatchTheTable) {
    for (int i = 0; i < 15; i++) expect_row(i, start_up[i]);
}

TEST_F(FontMetrics, GameRedefinitionOfSize12IsBoldAndSelected) {
    select_font_size(3);
    define_font_size(12, 7, 9, 2, 11);
    EXPECT_EQ(current_font_size(), 12);
    // The new size becomes the current one and comes out bold, although start-up size 12 is not.
    // Its advance is 9, its first and third values added. define_all_font_sizes brings back the
    // start-up row.
    expect_row(12, {7, 9, 2, 11, 1, 6, 3, 1, 5, 8, 4, 2, 6, 3, 6, 9});
    define_all_font_sizes();
    expect_row(12, start_up[12]);
}

TEST_F(FontMetrics, BlanksAndUndefinedCodesOnlyAdvance) {
    // These are blank and undefined codes, drawn at a normal size, the narrowest size and a bold
    // size. Each one must move the pen by exactly that size's advance and leave the 40 by 50 area
    // around the origin dark.
    const int codes[] = {0, 32, 35, 37, 94, 96, 123, 125, 126, 128, 134, 165, 200, 227, 229, 255};
    vga_set_color(15);
    for (int size : {0, 6, 13}) {
        for (int code : codes) {
            SCOPED_TRACE("size " + std::to_string(size) + " code " + std::to_string(code));
            vga_clear_screen();
            EXPECT_EQ(advance_of(size, code), start_up[size].advance);
            for (int y = 70; y < 120; y++)
                for (int x = 90; x < 130; x++) ASSERT_EQ(vga_get_pixel(x, y), 0) << x << "," << y;
        }
    }
}

TEST_F(FontMetrics, DrawTextAdvancesPerCharacterAndNewlineReturnsToLineStart) {
    select_font_size(3);
    set_text_origin(40, 60);
    draw_text("Path?");
    int x, y;
    text_pen(&x, &y);
    // The text has five characters at size 3, whose advance is 7, so x is 40 + 35.
    EXPECT_EQ(x, 40 + 5 * 7);
    EXPECT_EQ(y, 60);
    // A newline puts x back at the origin's 40 and adds size 3's line feed of 14, taking y from 60
    // to 74. The graphics pen moves there too.
    text_newline();
    text_pen(&x, &y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 74);
    int gx, gy;
    vga_get_pen(&gx, &gy);
    EXPECT_EQ(gx, 40);
    EXPECT_EQ(gy, 74);
    draw_text("a");
    text_newline();
    text_pen(&x, &y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 88);
    // the step is that of the size current at the newline
    select_font_size(6);
    // Size 6 has a line feed of 7, so y goes from 88 to 95.
    text_newline();
    text_pen(&x, &y);
    EXPECT_EQ(y, 95);
}

}  // namespace
