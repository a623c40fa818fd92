// Tick delays, their calibration, cursor discipline and text pages.
#include <gtest/gtest.h>

#include "frame/platform/dos.h"
#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"
#include "ui/delays.h"
#include "ui/input_waits.h"
#include "ui/palette_store.h"
#include "ui/prompt_line.h"
#include "ui/stroke_font.h"
#include "ui/text_page.h"

namespace {

TEST(Delays, TicksAndCalibration) {
    platform_reset();
    reset_delay_calibration();
    long t0 = bios_ticks(nullptr);
    // Without calibration, delay_fraction returns at once and delay_ticks of 0 or less does not
    // wait.
    delay_fraction(0);   // before calibration: at once
    EXPECT_EQ(bios_ticks(nullptr), t0);
    delay_ticks(0);
    EXPECT_LE(bios_ticks(nullptr) - t0, 0);
    delay_ticks(1);
    EXPECT_LE(bios_ticks(nullptr) - t0, 1);
    delay_ticks(-5);
    long t1 = bios_ticks(nullptr);
    delay_ticks(5);
    // Four or five ticks are allowed, since the tick already under way when the wait starts may
    // count as one of them. The five-tick wait also sets the calibration above 100.
    long waited = bios_ticks(nullptr) - t1;
    EXPECT_GE(waited, 4);
    EXPECT_LE(waited, 5);
    EXPECT_GT(delay_calibration(), 100);
    long t2 = bios_ticks(nullptr);
    for (int i = 0; i < 4; i++) delay_fraction(0);   // four half ticks
    // A tolerance of one tick covers where the calibrated waits start within a tick.
    EXPECT_NEAR(bios_ticks(nullptr) - t2, 2, 1);
}

TEST(MouseCursor, NeverNests) {
    platform_reset();
    controls.no_mouse_driver = 0;
    mouse_cursor(0);   // whatever earlier tests left
    mouse_reset();
    mouse_cursor(1);
    // The counter is back at 0 after every show, however many hides came before, so hides never
    // stack.
    EXPECT_EQ(mouse_cursor_counter(), 0);
    mouse_cursor(0);
    mouse_cursor(0);
    mouse_cursor(1);   // one show after two hides: visible again
    EXPECT_EQ(mouse_cursor_counter(), 0);
    mouse_cursor_freeze(1);
    // While the cursor is frozen, hiding fails with -1 and the counter stays put. The test then
    // unfreezes and hides the cursor again.
    EXPECT_EQ(mouse_cursor(0), -1);
    EXPECT_EQ(mouse_cursor_counter(), 0);
    mouse_cursor_freeze(0);
    mouse_cursor(0);
}

TEST(TextPage, FramesRefuseBadCorners) {
    platform_reset();
    TextPage page{};
    ASSERT_EQ(text_page_create(&page, 7, 1), 0);
    // These are refused: equal left and right columns (5 and 5), row 26 below the page, and column
    // 0.
    EXPECT_EQ(text_page_frame(&page, 5, 2, 5, 9, 1, 3), -1);
    EXPECT_EQ(text_page_frame(&page, 5, 2, 9, 26, 1, 3), -1);
    EXPECT_EQ(text_page_frame(&page, 0, 2, 9, 9, 1, 3), -1);
    ASSERT_EQ(text_page_frame(&page, 2, 3, 6, 5, 2, 14), 0);
    // Cells use 1-based column and row on an 80-column page, two bytes each.
    auto at = [&](int c, int r) { return page.cells + ((r - 1) * 80 + c - 1) * 2; };
    EXPECT_EQ(at(2, 3)[0], 0xC9);
    EXPECT_EQ(at(6, 5)[0], 0xBC);
    EXPECT_EQ(at(4, 3)[0], 0xCD);
    EXPECT_EQ(at(2, 4)[0], 0xBA);
    EXPECT_EQ(at(2, 3)[1], 0x1E);   // background kept, foreground the frame colour
    EXPECT_EQ(at(4, 4)[0], ' ');
    EXPECT_EQ(text_page_position(81, 1), -1);
    // Writing "abc" from column 79 puts 'b' in column 80 and wraps 'c' to column 1 of row 2, with
    // attribute 0x4F from text_page_colour(15, 4).
    text_page_position(79, 1);
    text_page_colour(15, 4);
    text_page_write("abc");   // wraps to the next row
    EXPECT_EQ(at(80, 1)[0], 'b');
    EXPECT_EQ(at(1, 2)[0], 'c');
    EXPECT_EQ(at(1, 2)[1], 0x4F);
    // Showing the page copies its cells into text memory, where the top-left corner of the frame
    // appears at row 3, column 2.
    text_page_show(&page);
    EXPECT_EQ(vga_text_memory()[((3 - 1) * 80 + 1) * 2], 0xC9);
    // The test frees the cells with delete[] itself.
    delete[] page.cells;
}

TEST(Palette, SaveRestoreAndStandard) {
    platform_reset();
    set_palette_rgb(3, 1, 2, 3);
    // The saved copy includes custom entry 3, and restoring it after the standard palette gives
    // back (1, 2, 3).
    save_palette();
    set_standard_palette();
    EXPECT_EQ(vga_remap_palette(3, -1), vga_rgb(0, 42, 42));
    EXPECT_EQ(vga_remap_palette(6, -1), vga_rgb(42, 21, 0));
    restore_palette();
    EXPECT_EQ(vga_remap_palette(3, -1), vga_rgb(1, 2, 3));
}

}  // namespace

namespace {

TEST(Speaker, FileProblemMessageBeeps) {
    platform_reset();
    vga_set_mode(VGA_MODE_VGA640);
    define_all_font_sizes();
    int before = host_tone_count();
    // The file-problem message sounds one tone, and the resting message that follows sounds none.
    show_prompt_line(PROMPT_FILE_PROBLEM);
    EXPECT_EQ(host_tone_count(), before + 1);
    show_prompt_line(PROMPT_RESTING);
    EXPECT_EQ(host_tone_count(), before + 1);
}

}  // namespace
