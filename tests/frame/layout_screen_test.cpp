// The working screen as start-up draws it: frames, fills and labels in
// their places and colours, and the cursor discipline of the draw functions.
#include <gtest/gtest.h>

#include "state/modes.h"
#include "app/command_cycle.h"
#include "app/oneline_viewer.h"
#include "layout_screen.h"
#include "state/controls.h"
#include "state/overlays.h"

namespace {

// One expected pixel colour and a label naming the element it belongs to.
struct Sample {
    int x, y, colour;
    const char* what;
};

// Samples one or two pixels per element of the start-up screen, at borders, fills and lights, so a
// misplaced or miscoloured element fails with its name.
TEST(LayoutScreen, ElementsInPlaceAfterStartupDrawing) {
    draw_layout_screen();
    const Sample samples[] = {
        {2, 30, 0, "read-out rows"},
        {2, 70, 12, "panel behind the boxes"},
        {320, 430, 0, "black under the mode panel"},
        {50, 79, 1, "Cities box border"},
        {52, 81, 12, "Cities box fill"},
        {56, 84, 2, "Cities light frame"},
        {60, 87, 10, "Cities light on"},
        {203, 84, 2, "Grid light frame"},
        {207, 87, 10, "Grid light on"},
        {350, 87, 12, "Set GMT has no light"},
        {497, 84, 2, "Antipode light frame"},
        {500, 87, 0, "Antipode light off"},
        {590, 96, 1, "Antipode box corner"},
        {300, 100, 12, "zone strip"},
        {49, 104, 12, "map frame"},
        {170, 380, 12, "mode panel"},
        {184, 382, 0, "mode box 1 border"},
        {186, 384, 1, "mode box 1 fill"},
        {590, 413, 0, "mode box 4 corner"},
        {34, 397, 2, "SCROLL frame"},
        {86, 400, 1, "SCROLL inner box"},
        {88, 402, 0, "SCROLL field"},
        {5, 105, 2, "zones border"},
        {7, 107, 12, "zones fill"},
        {5, 145, 1, "Lat/Long border"},
        {25, 161, 13, "Lat/Long centre"},
        {5, 185, 1, "Write names border"},
        {10, 208, 0, "Write names panel"},
        {5, 225, 1, "F10 border"},
        {10, 240, 2, "F10 keys"},
        {6, 297, 2, "page-back arrow frame"},
        {16, 301, 1, "page-back triangle apex"},
        {9, 308, 1, "page-back triangle base"},
        {26, 389, 2, "page-forward arrow frame"},
        {16, 385, 1, "page-forward triangle apex"},
        {10, 443, 3, "bottom band"},
        {18, 440, 3, "note counter"},
        {34, 427, 13, "help icon border"},
        {36, 429, 4, "help icon fill"},
        {43, 440, 2, "help icon circle"},
        {47, 451, 6, "help icon bar"},
        {102, 443, 0, "speed bar"},
        {108, 443, 6, "speed mark of level 3"},
        {185, 427, 6, "city-file border"},
        {187, 429, 12, "city-file fill"},
        {222, 440, 3, "status field"},
        {288, 431, 1, "MultiPath outer border"},
        {289, 432, 1, "MultiPath inner border"},
        {291, 434, 2, "MultiPath fill"},
        {294, 436, 0, "sigma off"},
        {392, 431, 2, "SeaLanes frame"},
        {394, 433, 1, "SeaLanes interior"},
        {497, 431, 1, "air-file border"},
        {498, 432, 12, "air-file fill"},
        {598, 431, 3, "DATA outer border"},
        {599, 432, 3, "DATA inner border"},
        {600, 433, 12, "DATA fill"},
        {608, 382, 14, "STOP outline"},
        {615, 386, 11, "STOP fill"},
        {595, 227, 2, "Top Ten border"},
        {596, 229, 12, "Top Ten fill"},
        {595, 195, 2, "Olympics frame"},
        {597, 197, 1, "Olympics fill"},
        {595, 168, 2, "colour icon frame"},
        {595, 134, 1, "scale border"},
        {597, 136, 12, "scale fill"},
        {597, 105, 1, "clear-map fill"},
        {633, 129, 1, "clear-map corner"},
    };
    for (const Sample& s : samples)
        EXPECT_EQ(vga_get_pixel(s.x, s.y), s.colour) << s.what << " at " << s.x << "," << s.y;
    // Labels of the current flags: CitiesOnly and ShortWay active.
    EXPECT_GT(count_colour(7, 406, 388, 476, 395), 20) << "CitiesOnly";
    EXPECT_EQ(count_colour(6, 406, 399, 476, 406), 0) << "AllSurface inactive";
}

// Each mode box has two label rows, y 388 to 395 and 399 to 406, and draw_mode_box_label(box,
// flag) lights one of them. Box 1 with flag 1 lights the lower row, and box 2 with flag 0 the
// upper one. Box 4 with flag 0 also blanks the SCROLL frame and the Drum/Window label.
TEST(LayoutScreen, ModeLabelsFollowTheFlags) {
    draw_layout_screen();
    draw_mode_box_label(1, 1);
    EXPECT_EQ(count_colour(13, 511, 388, 581, 395), 0) << "ShortWay inactive";
    EXPECT_GT(count_colour(13, 508, 399, 585, 406), 20) << "GreatCircle active";
    draw_mode_box_label(2, 0);
    EXPECT_GT(count_colour(6, 196, 388, 266, 395), 20) << "Pt-to-Pt active";
    EXPECT_EQ(count_colour(6, 196, 399, 273, 406), 0) << "Pt/Heading inactive";
    draw_mode_box_label(4, 0);
    EXPECT_EQ(vga_get_pixel(34, 397), 0) << "SCROLL frame in AllSurface";
    EXPECT_EQ(count_colour(7, 87, 401, 135, 411), 0) << "no Drum/Window label in AllSurface";
}

TEST(LayoutScreen, SpeedIndicatorMarksOneLevel) {
    draw_layout_screen();
    // Level 0 (colour 12) and level 1 (colour 1) both mark x 101. Levels 2 to 5 step three pixels
    // at a time from x 104 to 113, in colours 2, 6, 14 and 15.
    const int colours[6] = {12, 1, 2, 6, 14, 15};
    const int xs[6] = {101, 101, 104, 107, 110, 113};
    for (int level = 0; level <= 5; level++) {
        draw_speed_indicator(level);
        EXPECT_EQ(count_colour(colours[level], xs[level], 442, xs[level] + 2, 444), 9) << level;
        // The bar area is 17 × 5 = 85 pixels, and only the mark's 9 may be non-black. The previous
        // level's mark must therefore be cleared, leaving 85 − 9 = 76 black pixels.
        EXPECT_EQ(count_colour(0, 100, 441, 116, 445), 17 * 5 - 9) << level;
    }
}

// Each draw must hide the cursor around its drawing and give back the count it found. Shown stays
// shown with the counter at 0; hidden stays hidden with the counter negative.
TEST(LayoutScreen, DrawFunctionsKeepTheCursorState) {
    draw_layout_screen();
    void (*draws[])() = {draw_stop_sign, draw_clear_map_icon, draw_olympics_icon, draw_toggle_row,
                         draw_mode_panel, draw_speed_label, draw_working_screen_after_map};
    // Each draw runs once with the cursor shown and once hidden, so a draw that forces either
    // state fails one half.
    for (auto draw : draws) {
        mouse_cursor(1);
        draw();
        EXPECT_EQ(mouse_cursor_shown(), 1);
        EXPECT_EQ(mouse_cursor_counter(), 0);
        mouse_cursor(0);
        draw();
        EXPECT_EQ(mouse_cursor_shown(), 0);
        EXPECT_LT(mouse_cursor_counter(), 0);
    }
}

// The octagon's bounding box runs from 599 to 630 across and 382 to 413 down; its cut corners keep
// the panel colour 12.
TEST(LayoutScreen, StopSignFilledInsideItsOctagonOnly) {
    draw_layout_screen();
    EXPECT_EQ(vga_get_pixel(599, 382), 12) << "cut corner stays background";
    EXPECT_EQ(vga_get_pixel(630, 413), 12);
    // Colour-11 pixels in the wider area, minus those inside the box, must come to zero.
    EXPECT_EQ(count_colour(11, 580, 370, 639, 430) - count_colour(11, 599, 382, 630, 413), 0)
        << "the flood fill did not leak";
    EXPECT_GT(count_colour(14, 602, 394, 628, 402), 20) << "STOP label";
}

}  // namespace
