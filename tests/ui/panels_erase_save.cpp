/*
 * Tests the erase/save chooser pop-up, where an answer of 1 saves and 0 erases. Each test queues a
 * headless script of keys, clicks, mouse moves and pixel checks, then calls erase_save_chooser,
 * which replays that script while it waits for input. Besides the answer, the tests compare
 * whole-screen copies through the fixture's differences helper to prove the pop-up put back every
 * pixel under it. They also check mouse speed, cursor visibility, where the pointer is confined
 * and where it returns, label colours per form, the city-window save-under and the right-button
 * clue. finish_script closes each scripted run.
 */
#include "panels_fixture.h"
#include "map/world_map.h"
#include "ui/erase_save.h"
#include "state/controls.h"
#include "state/modes.h"

namespace {

class EraseSave : public PanelTest {};

// Clicks answer by x: 473 and 514 give 1, while 515 and 560 give 0, so the split lies between x
// 514 and 515. Repainting the pattern on each pass keeps the before copy fresh for the difference
// check.
TEST_F(EraseSave, AnswersKeysAndClicks) {
    struct Case { const char* script; int expected; };
    const Case cases[] = {
        {"key S\n", 1},
        {"type s\n", 1},
        {"key Enter\n", 0},
        {"click 514 450\n", 1},
        {"click 515 450\n", 0},
        {"click 473 445\n", 1},
        {"click 560 457\n", 0},
        // other keys are ignored
        {"type x\nkey F1\nkey Esc\nkey S\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        paint_test_pattern();
        auto before = screen_copy();
        // The script is loaded before the call, so the leading wait comes before any input the
        // chooser sees and the trailing wait comes after the answer.
        run_script(std::string("wait 2t\n") + c.script + "wait 3t\n");
        EXPECT_EQ(erase_save_chooser(CHOOSER_AFTER_PATH), c.expected);
        // Zero differing pixels means closing the pop-up restored the whole area it covered.
        EXPECT_EQ(differences(before, screen_copy()), 0);
        EXPECT_EQ(controls.mouse_speed, 3);
        EXPECT_EQ(mouse_cursor_shown(), 1);
        finish_script();
    }
}

// The form argument changes only the two label colours; the base pixels checked are the same for
// every form. The expect lines run inside the script while the pop-up is open, and
// headless_failures counts those that did not match.
TEST_F(EraseSave, PictureAndLabelColoursPerForm) {
    struct Case { int form, erase, save; };
    const Case cases[] = {{1, 14, 13}, {2, 6, 14}, {3, 0, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // the button base, the foot of 'E' of "Erase" and of 'S' of "SAVE"
        std::string checks = "expect pixel 472 443 2\nexpect pixel 566 459 2\nexpect pixel 474 445 1\n"
                             "expect pixel 478 447 0\nexpect pixel 514 455 0\n";
        // Row 455 from x 525 to 529 takes the Erase colour and row 453 from x 485 to 489 takes the
        // SAVE colour, so SAVE sits on the left, matching the clicks of 514 or less that answer 1.
        for (int x = 525; x <= 529; x++) checks += "expect pixel " + std::to_string(x) + " 455 " + std::to_string(c.erase) + "\n";
        for (int x = 485; x <= 489; x++) checks += "expect pixel " + std::to_string(x) + " 453 " + std::to_string(c.save) + "\n";
        run_script("wait 2t\n" + checks + "key Enter\n");
        EXPECT_EQ(erase_save_chooser(c.form), 0);
        EXPECT_EQ(headless_failures(), 0);
        finish_script();
    }
}

// A click at (0, 0) lands on (473, 445), the top-left corner of the box, and the first test shows
// x 473 answers 1. Once the chooser has returned, setting (0, 0) gives (6, 75), the lower bounds
// of the main ranges.
TEST_F(EraseSave, SlowsTheMouseAndConfinesItWhileOpen) {
    // the pointer starts at (517, 450) and cannot leave x 473-560, y 445-457
    run_script("wait 2t\nmouse 0 0\nwait 1t\nclick 0 0\nwait 2t\n");
    EXPECT_EQ(erase_save_chooser(CHOOSER_AFTER_PATH), 1);   // clamped to x 473
    int x, y;
    mouse_at(&x, &y);
    EXPECT_EQ(x, 473);
    EXPECT_EQ(y, 445);
    // afterwards the main ranges apply, with y from 75
    mouse_set_position(0, 0);
    mouse_at(&x, &y);
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 75);
    finish_script();
}

// The first run leaves the pointer at (530, 447). Moving it to (100, 100) between runs does not
// matter: the second opening starts at (530, 447), not at (517, 450).
TEST_F(EraseSave, ReopensWhereTheMouseWasLeft) {
    run_script("wait 2t\nclick 530 447\nwait 3t\n");
    EXPECT_EQ(erase_save_chooser(CHOOSER_AFTER_PATH), 0);
    finish_script();
    mouse_set_position(100, 100);
    run_script("wait 2t\nkey Enter\nwait 2t\n");
    erase_save_chooser(CHOOSER_AFTER_PATH);
    int x, y;
    mouse_at(&x, &y);
    EXPECT_EQ(x, 530);
    EXPECT_EQ(y, 447);
}

TEST_F(EraseSave, SaveKeepsTheMapUnderTheCityWindow) {
    // The buffer is 107 by 93 pixels and is restored at (34, 297), so it covers x 34 to 140 and y
    // 297 to 389. That is exactly the rectangle blanked below.
    ASSERT_EQ(allocate_save_buffer(&save_unders.map_under_city_window, 107, 93), 0);   // the map drawing does this
    // Clearing saved first lets the test see that the save answer itself filled the buffer and set
    // the flag.
    save_unders.map_under_city_window.saved = 0;
    auto before = screen_copy();
    run_script("wait 2t\nkey S\nwait 2t\n");
    EXPECT_EQ(erase_save_chooser(CHOOSER_AFTER_PATH), 1);
    EXPECT_EQ(save_unders.map_under_city_window.saved, 1);
    EXPECT_EQ(controls.chooser_saved, 1);
    // the image under the city window now holds the kept path
    vga_set_color(0);
    // Blanking the area and then restoring the buffer must give back the screen copied before the
    // chooser ran, which proves the buffer holds what was drawn there.
    vga_rectangle(VGA_FILL, 34, 297, 140, 389);
    restore_area(&save_unders.map_under_city_window, 34, 297);
    EXPECT_EQ(differences(before, screen_copy()), 0);
}

// A right press inside the pop-up at (540, 450) opens the clue. The pixel checks at (119, 280) and
// (121, 282) run while it is open. After Esc, colour 2 at (472, 443) shows the pop-up base is back
// before Enter answers 0.
TEST_F(EraseSave, RightPressShowsClue13WithCitiesOnlyOff) {
    // clue 13's frame is colour 13; Esc closes the clue, then Enter erases
    run_script("wait 2t\nmouse 540 450\ndown right\nwait 2t\nup right\nwait 2t\n"
               "expect pixel 119 280 13\nexpect pixel 121 282 1\nkey Esc\nwait 3t\n"
               "expect pixel 472 443 2\nkey Enter\nwait 2t\n");
    auto before = screen_copy();
    EXPECT_EQ(erase_save_chooser(CHOOSER_AFTER_PATH), 0);
    EXPECT_EQ(modes.cities_only, 1);
    // Only rows above 463 have to match the copy taken after the script loaded; rows from 463 down
    // are skipped.
    EXPECT_EQ(differences(before, screen_copy(), 463), 0);
}

}  // namespace
