// The award screens, the accuracy meter, the speaker symbol and the tones.
#include "scoring_fixture.h"

#include "game/awards.h"
#include "game/game_sounds.h"
#include "state/modes.h"

namespace {

// The fixture is reused unchanged; the subclass only gives the tests their own suite name.
class AwardsTest : public GameEndTest {};

struct Anchor {
    int x, y;
};
// These are offsets indexed by award number, and each screen's allowed area runs from
// anchor+(49,69) to anchor+(201,221). For gold at (-28,170) that is x 21..173 and y 239..391.
const Anchor anchors[6] = {{0, 0}, {-15, 53}, {55, 80}, {145, 100}, {350, 182}, {-28, 170}};

// All four edges are inclusive.
bool inside(int x, int y, int x1, int y1, int x2, int y2) {
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

TEST_F(AwardsTest, EachScreenStaysInItsAreaAndIsPutBack) {
    const char* names[6] = {"", "scroll", "iron", "bronze", "silver", "gold"};
    // Award numbers 1 to 5 each draw a screen, and award_screen(0) takes it down again.
    for (int award = 1; award <= 5; award++) {
        paint_test_pattern();
        auto before = screen_copy();
        award_screen(award);
        auto drawn = screen_copy();
        const Anchor a = anchors[award];
        int changed = 0;
        for (int y = 0; y < VGA_HEIGHT; y++)
            for (int x = 0; x < VGA_WIDTH; x++) {
                // Only changed pixels are checked, so a screen may cover any pixel with the colour
                // the pattern already had.
                if (drawn[y * VGA_WIDTH + x] == before[y * VGA_WIDTH + x]) continue;
                changed++;
                // Beyond its own rectangle, only the gold screen may also change the block x
                // 596..634, y 196..218.
                bool ok = inside(x, y, a.x + 49, a.y + 69, a.x + 201, a.y + 221) ||
                          (award == 5 && inside(x, y, 596, 196, 634, 218));
                ASSERT_TRUE(ok) << names[award] << " drew at " << x << "," << y;
            }
        // More than 5000 changed pixels guards against a screen that draws almost nothing yet
        // passes the bounds check.
        EXPECT_GT(changed, 5000) << names[award];
        award_screen(0);
        auto after = screen_copy();
        for (int y = 0; y < VGA_HEIGHT; y++)
            for (int x = 0; x < VGA_WIDTH; x++) {
                // the gold screen's mark inside the Olympics icon stays
                if (award == 5 && inside(x, y, 596, 196, 634, 218)) continue;
                ASSERT_EQ(after[y * VGA_WIDTH + x], before[y * VGA_WIDTH + x]) << names[award] << " at " << x << "," << y;
            }
        // When SHORTWAY_SNAP_DIR is set, the palette is loaded and the screen is drawn on a plain
        // colour-4 fill for the snapshot. It is then drawn and removed once more over the test
        // pattern.
        if (std::getenv("SHORTWAY_SNAP_DIR")) {
            load_palette_table();
            vga_set_color(4);
            vga_rectangle(VGA_FILL, 0, 0, 639, 479);
            award_screen(award);
            snapshot(names[award]);
            award_screen(0);
            paint_test_pattern();
            award_screen(award);
            award_screen(0);
        }
        if (award == 5) {
            // Both corners of the gold mark are colour 15 even after award_screen(0), as the skip
            // in the restore loop allows.
            EXPECT_EQ(vga_get_pixel(596, 196), 15);
            EXPECT_EQ(vga_get_pixel(634, 218), 15);
        }
    }
}

TEST_F(AwardsTest, MedalColoursAndLandmarks) {
    struct Case {
        int award;
        int32_t entry10;        // -1: unchanged
        int px, py, colour;     // a pixel relative to the anchor
        int qx, qy, colour2;
    } cases[] = {
        {1, -1, 50, 70, 2, 53, 73, 1},                               // scroll frame
        {2, vga_rgb(21, 20, 21), 65, 85, 10, 68, 88, 12},            // iron: frame, plate
        {3, vga_rgb(24, 16, 11), 65, 85, 2, 125, 130, 14},           // bronze: frame, the cross
        {4, vga_rgb(40, 38, 42), 55, 75, 14, 125, 175, 4},           // silver: frame, underline
        {5, vga_rgb(48, 37, 19), 49, 69, 10, 52, 72, 13},            // gold: frames
    };
    for (const Case& c : cases) {
        // Palette entry 10 is first set to a marker colour. The scroll (entry10 = -1) must leave
        // the marker in place, and each medal must write its own metal colour into that entry.
        int32_t marker = vga_rgb(1, 2, 3);
        vga_remap_palette(10, marker);
        paint_test_pattern();
        award_screen(c.award);
        const Anchor a = anchors[c.award];
        EXPECT_EQ(vga_palette()[10], c.entry10 < 0 ? marker : c.entry10) << c.award;
        EXPECT_EQ(vga_get_pixel(a.x + c.px, a.y + c.py), c.colour) << c.award;
        EXPECT_EQ(vga_get_pixel(a.x + c.qx, a.y + c.qy), c.colour2) << c.award;
        award_screen(0);
    }
}

TEST_F(AwardsTest, GoldShowsTheYear) {
    paint_test_pattern();
    award_screen(5);
    const Anchor a = anchors[5];
    // These are the pixels the year's glyphs cover at anchor+(94,181); every one of them must then
    // be colour 0.
    auto year = glyph_pixels(11, a.x + 94, a.y + 181, "1994");
    award_screen(5);   // the scratch drawing cleared the screen
    EXPECT_EQ(count_in_colour(year, 0), (int)year.size());
}

TEST_F(AwardsTest, AccuracyMeterBars) {
    // The bar colours run from bottom to top.
    const int colours[5] = {1, 2, 6, 7, 10};
    // The values -1 and 7 test clamping: -1 draws no bars and 7 draws the same five bars as 5.
    for (int n : {-1, 0, 1, 3, 5, 7}) {
        // The block is filled with colour 9 so that bars left undrawn show 0 and pixels outside
        // the meter keep 9.
        vga_set_color(9);
        vga_rectangle(VGA_FILL, 15, 260, 45, 290);
        accuracy_meter(n);
        int bars = n < 0 ? 0 : n > 5 ? 5 : n;
        for (int i = 0; i < 5; i++) {
            int want = i < bars ? colours[i] : 0;
            // Bar i is sampled at y 280-3i on the left and 281-3i on the right, so bars are 3 rows
            // apart. For example, bar 4 is sampled at 268 and 269, and the row 279-3i between bars
            // must stay 0.
            EXPECT_EQ(vga_get_pixel(21, 280 - 3 * i), want) << n << " bar " << i;
            EXPECT_EQ(vga_get_pixel(40, 281 - 3 * i), want) << n << " bar " << i;
            if (i < 4) EXPECT_EQ(vga_get_pixel(30, 279 - 3 * i), 0) << n << " gap " << i;
        }
        // This pixel lies inside the filled block but outside the meter, so it keeps the
        // background colour 9.
        EXPECT_EQ(vga_get_pixel(20, 275), 9);   // outside the meter
    }
}

TEST_F(AwardsTest, SpeakerSymbolOnAndOff) {
    // The background is colour 3, so turning the speaker off must give back exactly these pixels.
    vga_set_color(3);
    vga_rectangle(VGA_FILL, 450, 435, 480, 450);
    draw_speaker(1);
    EXPECT_EQ(vga_get_pixel(456, 443), 0);   // body
    EXPECT_EQ(vga_get_pixel(461, 439), 0);
    for (int n = 1; n <= 4; n++) {
        // The sound waves are pixels 3n to the right and n above and below, for n 1..4. For
        // example, n=4 sits at (473,439) and (473,447).
        EXPECT_EQ(vga_get_pixel(461 + 3 * n, 443 - n), 0) << n;
        EXPECT_EQ(vga_get_pixel(461 + 3 * n, 443 + n), 0) << n;
    }
    // The gap between the body and the first wave keeps the background colour.
    EXPECT_EQ(vga_get_pixel(463, 443), 3);
    draw_speaker(0);
    for (int y = 435; y <= 450; y++)
        for (int x = 450; x <= 480; x++) ASSERT_EQ(vga_get_pixel(x, y), 3) << x << "," << y;
}

TEST_F(AwardsTest, EveryGameSoundIsATone) {
    // Counts are taken relative to the tones made before, so only the increments are checked.
    int n = host_tone_count();
    ready_click();
    EXPECT_EQ(host_tone_count(), n + 1);
    start_beep();
    EXPECT_EQ(host_tone_count(), n + 2);
    // Each of the five accuracy tones adds exactly one.
    for (int a = 1; a <= 5; a++) accuracy_tone(a);
    EXPECT_EQ(host_tone_count(), n + 7);
}

TEST_F(AwardsTest, TargetHintLeavesCitiesOnlyAndPointsUp) {
    // With description targets, the hint must switch off cities_only.
    modes.cities_only = 1;
    game_state.target_mode = by_description;
    target_hint();
    EXPECT_EQ(modes.cities_only, 0);
    // Cells (30,17) and (30,30) must hold 0x18, the code-page-437 up arrow, and (30,21) must hold
    // a 'T'.
    EXPECT_EQ(vga_cell_char(30, 17), 0x18);
    EXPECT_EQ(vga_cell_char(30, 21), 'T');
    EXPECT_EQ(vga_cell_char(30, 30), 0x18);
}

}  // namespace
