/*
 * Tests show_clue, which draws the help box for a clue number. The box is framed and covers x 119
 * to 320 and y 280 to 329. Each clue tested here except 42 waits for a key, a button or Shift or
 * Ctrl, then restores the screen and writes a resting strip on the prompt line. A script queued
 * before the call runs while the box is up, so its expect lines check the box in place. Tests
 * cover the colours of each clue, text colours that depend on modes, the prompt line while the box
 * is up and after, clues that leave the prompt line or the pointer alone, and numbers outside the
 * table.
 */
#include "panels_fixture.h"
#include "ui/clue_box.h"
#include "ui/clue_texts.h"
#include "ui/erase_save.h"
#include "state/modes.h"
#include "state/controls.h"
#include "../support/text_cells.h"

namespace {

class ClueBox : public PanelTest {};

// Builds script checks for a box that is up. The outer frame pixel at two opposite corners and the
// pixel one step inside each must have the frame colour, and the next pixel inward must have the
// fill colour.
std::string box_checks(int frame, int fill) {
    return "expect pixel 119 280 " + std::to_string(frame) + "\n" +
           "expect pixel 320 329 " + std::to_string(frame) + "\n" +
           "expect pixel 120 281 " + std::to_string(frame) + "\n" +
           "expect pixel 319 328 " + std::to_string(frame) + "\n" +
           "expect pixel 121 282 " + std::to_string(fill) + "\n" +
           "expect pixel 318 327 " + std::to_string(fill) + "\n";
}

TEST_F(ClueBox, Clue42StaysUpWithItsTextOnThreeLines) {
    auto before = screen_copy();
    // No script is queued. Clue 42 returns at once and leaves its box drawn, with frame 2, fill 12
    // and text 6.
    show_clue(42, 300, 300);
    EXPECT_EQ(vga_get_pixel(119, 280), 2);
    EXPECT_EQ(vga_get_pixel(120, 281), 2);
    EXPECT_EQ(vga_get_pixel(121, 282), 12);
    // line 1 "     Example Target ID:": the foot of 'E' at column 5
    for (int x = 161; x <= 165; x++) EXPECT_EQ(vga_get_pixel(x, 294), 6) << x;
    // line 2 "Name: Rome" and line 3 "Desc: ..." start at x 126, 14 pixels apart
    for (int y = 300; y <= 308; y++) EXPECT_EQ(vga_get_pixel(126, y), 6) << y;
    for (int y = 314; y <= 322; y++) EXPECT_EQ(vga_get_pixel(126, y), 6) << y;
    // only fill, frame and text colours inside; nothing outside changed
    for (int y = 280; y <= 329; y++)
        for (int x = 119; x <= 320; x++) {
            int c = vga_get_pixel(x, y);
            ASSERT_TRUE(c == 2 || c == 12 || c == 6) << x << "," << y << " " << c;
        }
    auto after = screen_copy();
    for (int y = 0; y < VGA_HEIGHT; y++)
        for (int x = 0; x < VGA_WIDTH; x++)
            if (x < 119 || x > 320 || y < 280 || y > 329) {
                ASSERT_EQ(after[y * VGA_WIDTH + x], before[y * VGA_WIDTH + x]) << x << "," << y;
            }
    // The pointer is left hidden while the box stays up.
    EXPECT_EQ(mouse_cursor_shown(), 0);
}

TEST_F(ClueBox, FillAndFrameColours) {
    struct Case { int clue, fill, frame; };
    const Case cases[] = {
        {0, 1, 13},  {5, 1, 15},   {18, 1, 11}, {10, 3, 15}, {23, 3, 13}, {19, 12, 13},
        {24, 12, 5}, {29, 12, 7},  {39, 12, 7}, {37, 4, 14}, {47, 2, 13}, {33, 1, 3},
        {36, 1, 6},  {52, 1, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("clue " + std::to_string(c.clue));
        paint_test_pattern();
        auto before = screen_copy();
        // The checks run while show_clue waits, and Esc closes the box. Once it returns, every
        // script step must have passed and been used, and the screen must be back as before.
        run_script("wait 2t\n" + box_checks(c.frame, c.fill) + "key Esc\n");
        show_clue(c.clue, 200, 200);
        EXPECT_EQ(headless_failures(), 0);
        EXPECT_EQ(headless_pending(), 0);
        EXPECT_EQ(differences(before, screen_copy(), 463), 0);
    }
}

TEST_F(ClueBox, TextColourRules) {
    // clue 13: text 13, or 14 while EquiDist is on; '<' of "<Enter>" at column 4
    run_script("wait 2t\nexpect pixel 158 293 13\nkey Esc\n");
    show_clue(13, 200, 200);
    // Clue 13's text changes colour with EquiDist on. The mode is turned off again before the clue
    // 19 case.
    modes.equidist_mode = 1;
    run_script("wait 2t\nexpect pixel 158 293 14\nkey Esc\n");
    show_clue(13, 200, 200);
    modes.equidist_mode = 0;
    // clue 19: first line 15, the next lines 14 ('I' at column 7, 'O' at column 1)
    run_script("wait 2t\nexpect pixel 176 294 15\nexpect pixel 133 308 14\nkey Esc\n");
    show_clue(19, 200, 200);
}

TEST_F(ClueBox, ClosedByKeyButtonOrShift) {
    struct Case { const char* name; const char* script; };
    const Case cases[] = {
        {"key", "key Esc\n"},
        {"extended key", "key F1\n"},
        {"left button", "click 400 100 left\n"},
        {"right button", "mouse 400 100\ndown right\nwait 2t\nup right\n"},
        {"shift", "press Shift\nwait 2t\nrelease Shift\n"},
        {"ctrl", "press Ctrl\nwait 2t\nrelease Ctrl\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paint_test_pattern();
        auto before = screen_copy();
        // opened by a right click that is still held
        run_script(std::string("mouse 150 150\ndown right\nwait 3t\n") + box_checks(13, 1) +
                   "up right\nwait 3t\n" + box_checks(13, 1) + c.script + "wait 3t\n");
        show_clue(1, 150, 150);
        EXPECT_EQ(headless_failures(), 0);
        EXPECT_EQ(differences(before, screen_copy(), 463), 0);
        // After closing, the pointer is back at the clue's point and shown again, and the key that
        // closed the box is not left waiting.
        int x, y;
        mouse_at(&x, &y);
        EXPECT_EQ(x, 150);
        EXPECT_EQ(y, 150);
        EXPECT_EQ(mouse_cursor_shown(), 1);
        EXPECT_FALSE(kbd_hit());
        // let the script finish before the next case
        finish_script();
    }
}

TEST_F(ClueBox, PromptLineWhileUpAndAfter) {
    // while up: message 99 then 3 at column 16
    run_script("wait 2t\nexpect text 30 16 \"[L]|[R]|<AnyKey>\"\nkey Esc\n");
    show_clue(1, 200, 200);
    // after: the resting strip (stroke text in colour 13 from x 33)
    int lit = 0;
    // Counts pixels of colour 13 in the bottom strip from x 33. More than 20 means stroke text was
    // drawn there after the box closed.
    for (int y = 463; y <= 479; y++)
        for (int x = 33; x < 160; x++) lit += vga_get_pixel(x, y) == 13;
    EXPECT_GT(lit, 20);

    struct Case { int clue; int row_col; const char* text; };
    const Case cases[] = {
        {11, 24, "[L]|<"},
        {12, 37, "[L] Select"},
        {13, 57, "<S> "},
    };
    for (const Case& c : cases) {
        run_script("wait 2t\nkey Esc\n");
        show_clue(c.clue, 200, 200);
        // Each clue's prompt text starts at its own column of row 30.
        EXPECT_EQ(cells(30, c.row_col, (int)std::strlen(c.text)), c.text) << c.clue;
    }
    modes.equidist_mode = 1;
    run_script("wait 2t\nkey Esc\n");
    show_clue(13, 200, 200);
    // With EquiDist on, clue 13's prompt starts one column earlier, at 56. With chooser_saved set,
    // it instead reads a longer text from column 52.
    EXPECT_EQ(cells(30, 56, 4), "<S> ");
    modes.equidist_mode = 0;
    controls.chooser_saved = 1;
    run_script("wait 2t\nkey Esc\n");
    show_clue(13, 200, 200);
    EXPECT_EQ(cells(30, 52, 13), " <S>ave path ");
    controls.chooser_saved = 0;
}

TEST_F(ClueBox, CluesWithoutPromptLineLeaveItAlone) {
    for (int clue : {20, 28, 31, 32}) {
        paint_test_pattern();
        auto before = screen_copy();
        run_script("wait 2t\nkey Esc\n");
        show_clue(clue, 200, 200);
        // The whole screen is compared here, without the 463 argument that the other tests pass,
        // so the prompt line must be unchanged as well.
        EXPECT_EQ(differences(before, screen_copy()), 0) << clue;
    }
}

TEST_F(ClueBox, Clue32LeavesTheMouseWhereItIs) {
    run_script("mouse 400 120\nwait 2t\nkey Esc\n");
    // Clue 32 does not move the pointer to the given point, so it stays where the script put it.
    show_clue(32, 200, 200);
    int x, y;
    mouse_at(&x, &y);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 120);
}

TEST_F(ClueBox, NumbersOutsideTheTableDoNothing) {
    auto before = screen_copy();
    // No script is queued, so both calls must return without waiting. -1 and 54 are outside the
    // table and draw nothing.
    show_clue(-1, 10, 10);
    show_clue(54, 10, 10);
    EXPECT_EQ(differences(before, screen_copy()), 0);
}

}  // namespace
