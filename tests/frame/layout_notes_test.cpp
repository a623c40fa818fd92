// The OneLine Notes viewer driven by scripted keys and clicks.
#include <gtest/gtest.h>

#include "state/modes.h"
#include "app/oneline_viewer.h"
#include "layout_screen.h"
#include "state/controls.h"

namespace {

// Each test redraws the start-up screen with the cursor shown, so the tests can check what the
// viewer restores when it closes.
class Notes : public ::testing::Test {
protected:
    void SetUp() override {
        draw_layout_screen();
        mouse_cursor(1);
    }
    // The script must load with status 0. The viewer then reads it as its input, and
    // headless_failures counts the expect lines that did not hold.
    static void run(int form, const char* script) {
        ASSERT_EQ(headless_load_script(script), 0);
        show_oneline_notes(form);
        EXPECT_EQ(headless_failures(), 0);
    }
};

// Each Down moves the outline to the next note and puts back the colours under the previous
// outline; Up moves it back. Starting at the first note, three Downs and an Up leave note 2.
TEST_F(Notes, KeysWalkTheNotesWithOutlinesAndText) {
    run(NOTES_FROM_KEY,
        "wait 0.5\n"
        "expect text 30 1 More<↓↑>\n"
        "expect text 30 75 <Esc>\n"
        "expect text 30 10 \" *** Program highlights & notes.\"\n"   // the outline crosses the rest
        "expect pixel 333 462 13\n"
        "expect pixel 35 428 14\n"
        "expect pixel 257 366 0\n"
        "key Down\n"
        "wait 0.5\n"
        "expect pixel 333 462 0\n"
        "expect pixel 68 462 13\n"
        "expect text 30 33 \"Press ins\"\n"
        "key Down\n"
        "wait 0.5\n"
        "expect pixel 68 462 0\n"
        "expect pixel 179 358 3\n"
        "key Down\n"
        "wait 0.5\n"
        "expect pixel 179 358 6\n"
        "expect pixel 194 385 13\n"
        "key Up\n"
        "wait 0.5\n"
        "expect pixel 194 385 1\n"
        "expect pixel 179 358 3\n"
        "key Esc\n");
    EXPECT_EQ(controls.oneline_note, 2);
    EXPECT_EQ(vga_get_pixel(179, 358), 6) << "last outline put back";
    EXPECT_EQ(vga_get_pixel(35, 428), 4) << "help icon outline";
    EXPECT_EQ(vga_get_pixel(43, 440), 2) << "help icon circle";
    EXPECT_EQ(mouse_cursor_shown(), 1);
}

// Up from note 0 wraps to 44. The second run opens on 44, the note the first run left, and Down
// from there wraps to 0. The keys q and F1 close the viewer just as Esc does.
TEST_F(Notes, NoteNumberPersistsAndWrapsBothWays) {
    run(NOTES_FROM_KEY, "wait 0.3\nkey Up\nwait 0.3\nexpect pixel 23 429 13\nkey q\n");
    EXPECT_EQ(controls.oneline_note, 44);
    run(NOTES_FROM_KEY, "wait 0.3\nexpect pixel 23 429 13\nkey Down\nwait 0.3\nexpect pixel 333 462 13\nkey F1\n");
    EXPECT_EQ(controls.oneline_note, 0);
    EXPECT_EQ(vga_get_pixel(23, 429), 0);
}

// The icon form draws an escape box on the left. Clicks at y 330, 341 and 356 stand for Up, ESC
// and Down in place of keys.
TEST_F(Notes, MouseFormUsesTheArrowsAndTheEscapeBox) {
    run(NOTES_FROM_ICON,
        "wait 0.3\n"
        "expect pixel 4 321 14\n"
        "click 20 356\n"        // Down
        "wait 0.5\n"
        "expect pixel 68 462 13\n"
        "click 20 330\n"        // Up
        "wait 0.5\n"
        "expect pixel 333 462 13\n"
        "click 20 341\n");      // ESC
    EXPECT_EQ(controls.oneline_note, 0);
    EXPECT_EQ(vga_get_pixel(4, 321), 12) << "escape box gone";
    EXPECT_EQ(count_colour(11, 8, 341, 25, 345), 0) << "ESC label gone";
    EXPECT_EQ(vga_get_pixel(333, 462), 0);
}

// With cities_only 0, closing the viewer leaves a pixel drawn inside the city window's area
// exactly as it was.
TEST_F(Notes, LeavingInAllSurfaceKeepsTheMapUnderTheWindow) {
    modes.cities_only = 0;
    vga_set_color(13);
    vga_set_pixel(60, 320);   // a path pixel where the city window would be
    run(NOTES_FROM_KEY, "wait 0.3\nkey Esc\n");
    EXPECT_EQ(vga_get_pixel(60, 320), 13);
    modes.cities_only = 1;
}

}  // namespace
