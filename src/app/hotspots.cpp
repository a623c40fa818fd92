/*
 * Maps a mouse position to a screen element with fixed rectangle tests. clue_for_position tries
 * the top box row, then the mode row, then a run of single rectangles, and falls back to clue 10.
 * toggle_box_code_at checks only the toggle row and the mode row. box_at serves both by scanning a
 * row's exclusive x bounds. Where rectangles overlap, the first test that matches wins, so the
 * order of the tests matters.
 */
#include "app/hotspots.h"

#include "state/modes.h"

// Exclusive x bounds of the four boxes above the map and the four below it.
static const int top_box_x[4][2] = {{50, 150}, {197, 297}, {344, 444}, {491, 591}};
static const int mode_box_x[4][2] = {{184, 278}, {288, 382}, {392, 486}, {496, 590}};
// The toggle row answers left clicks a pixel wider on each side.
static const int top_toggle_x[4][2] = {{49, 151}, {196, 298}, {343, 445}, {490, 592}};

// Gives the first box whose open interval holds x, or -1. For example, x=150 in top_box_x fails
// 150<150, and the next box starts at 197, so the result is -1.
static int box_at(const int bounds[4][2], int x) {
    for (int i = 0; i < 4; i++)
        if (bounds[i][0] < x && x < bounds[i][1]) return i;
    return -1;
}

// All four bounds are strict, so a point on an edge counts as outside.
static bool inside(int x, int y, int x1, int x2, int y1, int y2) {
    return x1 < x && x < x2 && y1 < y && y < y2;
}

int clue_for_position(int x, int y) {
    // Every click in y 80..95 ends here, so a gap between top boxes gives NO_CLUE instead of
    // reaching the later tests.
    if (80 <= y && y < 96) {
        int i = box_at(top_box_x, x);
        return i < 0 ? NO_CLUE : i;
    }
    // Mode boxes give clues 4..7; the gaps between them give NO_CLUE.
    if (inside(x, y, 146, 590, 382, 413)) {
        int i = box_at(mode_box_x, x);
        return i < 0 ? NO_CLUE : 4 + i;
    }
    // The same rectangle gives clue 9 in cities-only mode and 10 otherwise.
    if (inside(x, y, 34, 140, 297, 390)) return cities_only ? 9 : 10;
    if (inside(x, y, 33, 139, 397, 415)) return 16;
    if (x < 26 && 288 < y && y < 400) return 17;
    if (288 <= x && x < 312 && 430 < y && y < 455) return 26;
    if (33 < x && x <= 64 && 426 < y && y < 459) return 19;
    if (inside(x, y, 184, 216, 427, 459)) return 21;
    if (inside(x, y, 595, 635, 105, 124)) return 24;
    if (inside(x, y, 78, 150, 426, 453)) return 25;
    // The mode-row test above already takes x up to 589 in this band, so this test only catches x
    // 590..630.
    if (310 < x && x <= 630 && 381 < y && y < 414) return 18;
    if (392 < x && x < 428 && 432 <= y && y < 455) return 29;
    if (598 < x && x < 627 && 430 <= y && y < 456) return 33;
    if (x < 46) {
        if (185 < y && y < 218) return 34;
        if (224 < y && y < 259) return 35;
        if (105 < y && y < 138) return 36;
        if (145 < y && y < 178) return 37;
    }
    if (497 < x && x < 537 && 432 <= y && y < 456) return 38;
    if (595 < x && x < 635) {
        if (133 < y && y < 158) return 39;
        if (168 < y && y < 187) return 40;
        if (195 < y && y < 219) return 41;
        if (227 < y && y <= 250) return 52;
    }
    if (inside(x, y, 542, 590, 436, 450)) return 51;
    // A position that no rectangle matches gets clue 10.
    return 10;
}

int toggle_box_code_at(int x, int y) {
    // This row is a pixel taller than the clue row (y 79..96). box_at's -1 becomes 0 (none), and
    // boxes 0..3 become codes 1..4.
    if (78 < y && y < 97) return box_at(top_toggle_x, x) + 1;
    if (382 < y && y < 413) {
        int i = box_at(mode_box_x, x);
        // Mode boxes give codes 5..8.
        return i < 0 ? 0 : 5 + i;
    }
    return 0;
}
