#include "panels_fixture.h"
#include "ui/key_labels.h"

namespace {

class KeyLabels : public PanelTest {};

// Pixel checks for a few labels while the overlay is up: outline 0, fill 2,
// text 14 (a three-character label at x + 7, a longer one at x + 4).
const char* overlay_checks =
    "expect pixel 5 225 6\nexpect pixel 46 258 6\n"
    "expect pixel 90 81 0\nexpect pixel 120 93 0\nexpect pixel 91 82 2\n"
    "expect pixel 101 89 14\n"      // '<' of "<C>" at (97, 90)
    "expect pixel 32 0 0\nexpect pixel 33 1 2\nexpect pixel 36 9 14\n"   // 'B' of "BkSp" at (36, 9)
    "expect pixel 554 438 0\nexpect pixel 584 450 0\nexpect pixel 555 439 2\n"
    "expect pixel 600 233 0\nexpect pixel 630 245 0\n";

// After the overlay only the F10 icon border differs: it is redrawn in colour 1.
void expect_restored(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
    for (int y = 0; y < VGA_HEIGHT; y++)
        for (int x = 0; x < VGA_WIDTH; x++) {
            bool border = (x == 5 || x == 46) ? (y >= 225 && y <= 258) : (y == 225 || y == 258) && x >= 5 && x <= 46;
            int want = border ? 1 : before[y * VGA_WIDTH + x];
            ASSERT_EQ(after[y * VGA_WIDTH + x], want) << x << "," << y;
        }
}

TEST_F(KeyLabels, KeyFormStaysWhileF10IsHeld) {
    auto before = screen_copy();
    run_script(std::string("press F10\nwait 3t\n") + overlay_checks + "wait 5t\n" + overlay_checks + "release F10\nwait 2t\n");
    key_label_overlay(KEY_LABELS_FROM_KEY);
    EXPECT_EQ(key_labels_shown(), 0);
    EXPECT_EQ(mouse_cursor_shown(), 1);
    expect_restored(before, screen_copy());
    flush_keyboard();
}

TEST_F(KeyLabels, IconFormWaitsForAKeyOrAButton) {
    const char* closers[] = {"type q\n", "click 300 300\n", "mouse 300 300\ndown right\nwait 2t\nup right\n"};
    for (const char* closer : closers) {
        SCOPED_TRACE(closer);
        paint_test_pattern();
        auto before = screen_copy();
        // opened by a left click on the icon, still held
        run_script(std::string("mouse 20 240\ndown left\nwait 2t\n") + overlay_checks + "up left\nwait 3t\n" +
                   overlay_checks + closer + "wait 3t\n");
        key_label_overlay(KEY_LABELS_FROM_ICON);
        EXPECT_EQ(headless_failures(), 0);
        expect_restored(before, screen_copy());
        int x, y;
        mouse_at(&x, &y);
        EXPECT_EQ(x, 23);
        EXPECT_EQ(y, 241);
        EXPECT_FALSE(kbd_hit());
        finish_script();
    }
}

}  // namespace
