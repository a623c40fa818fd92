/*
 * Draws the small pictures inside the working screen's icons, each at fixed screen coordinates.
 * Most routines pick the pen with vga_set_color and then draw with the colourless draw::line and
 * VGA calls, so the order of colour changes and shapes inside a routine matters. Every routine
 * leaves its last colour current.
 */
#include "ui/icon_art.h"

#include <initializer_list>

#include "frame/platform/vga.h"
#include "ui/draw.h"

void art_clock_face(int face, int hands) {
    vga_set_color(face);
    // The face is the circle in (15, 108)-(35, 128), centred on (25, 118). The four two-pixel
    // ticks sit just inside it at the top, right, bottom and left.
    vga_ellipse(VGA_BORDER, 15, 108, 35, 128);
    draw::line(25, 110, 25, 111);   // 12, 3, 6, 9
    draw::line(32, 118, 33, 118);
    draw::line(25, 125, 25, 126);
    draw::line(17, 118, 18, 118);
    vga_set_color(hands);
    draw::line(25, 118, 21, 114);   // hour
    draw::line(25, 118, 30, 113);   // minute
    // This pixel marks the centre, where both hands start.
    vga_set_pixel(25, 118);
}

void art_latlong_cross(int lines, int dot) {
    vga_set_color(lines);
    // 0xAAAA draws every other pixel. Afterwards the style is set to solid 0xFFFF, whatever it was
    // before.
    vga_set_line_style(0xAAAA);
    draw::line(25, 148, 25, 175);
    draw::line(8, 161, 43, 161);
    vga_set_line_style(0xFFFF);
    // A negative dot leaves out the centre mark; otherwise the mark is a 3 by 3 square on the
    // crossing at (25, 161).
    if (dot >= 0) {
        draw::fill(dot, 24, 160, 26, 162);
    }
}

void art_name_label(int text) {
    // The dot is always colour 7, whatever text is.
    draw::fill(7, 10, 195, 12, 197);
    vga_set_color(text);
    // "Oslo" in small strokes beside the dot
    draw::line(16, 193, 16, 199);   // O
    draw::line(16, 193, 19, 193);
    draw::line(19, 193, 19, 199);
    draw::line(16, 199, 19, 199);
    draw::line(24, 196, 21, 196);   // s
    draw::line(21, 196, 21, 197);
    draw::line(21, 197, 24, 198);
    draw::line(24, 198, 24, 199);
    draw::line(24, 199, 21, 199);
    draw::line(26, 192, 26, 199);   // l
    draw::line(28, 196, 31, 196);   // o
    draw::line(31, 196, 31, 199);
    draw::line(31, 199, 28, 199);
    draw::line(28, 199, 28, 196);
    // the pen
    vga_set_color(6);
    draw::line(34, 201, 41, 191);
    draw::line(35, 201, 42, 191);
    vga_set_color(11);
    vga_set_pixel(34, 202);
}

void art_piano_keys() {
    static const int black_keys[6] = {13, 17, 25, 29, 33, 41};
    vga_set_color(12);
    // Eight upright lines stand at x 13, 17, ..., 41. x 21 and 37 have no black key in the table,
    // so their lines run the full height from row 228. The others start at row 237, just below the
    // black keys, which end at row 236.
    for (int x = 13; x <= 41; x += 4) draw::line(x, x == 21 || x == 37 ? 228 : 237, x, 242);
    // Each black key is three pixels wide and centred on its x.
    for (int x : black_keys) vga_rectangle(VGA_FILL, x - 1, 228, x + 1, 236);
}

void art_house() {
    vga_set_color(11);
    for (int y = 431; y <= 441; y++) {
        // The roof widens by 1.2 pixels a row, rounded down: row 431 is the single pixel 201, row
        // 436 spans 195 to 207, and row 441 spans 189 to 213.
        int half = (y - 431) * 12 / 10;
        draw::line(201 - half, y, 201 + half, y);
    }
    // The chimney is still in colour 11; draw::fill then switches to colour 2 for the walls.
    vga_rectangle(VGA_FILL, 206, 432, 208, 436);   // chimney
    draw::fill(2, 191, 442, 211, 454);
    draw::fill(0, 199, 446, 203, 454);   // door
    draw::fill(4, 193, 445, 196, 448);   // windows
    // The second window uses colour 4, which the first window left current.
    vga_rectangle(VGA_FILL, 206, 445, 209, 448);
    vga_set_color(6);
    draw::line(187, 455, 215, 455);  // ground
}

void art_globe(int active) {
    vga_set_color(4);
    vga_ellipse(VGA_FILL, 500, 434, 518, 452);
    // Each row is {y, first x, last x} and is drawn as one horizontal line.
    static const int land[12][3] = {{436, 507, 510}, {437, 505, 511}, {438, 504, 510}, {439, 504, 509},
                                    {440, 505, 508}, {441, 506, 508}, {442, 507, 509}, {444, 508, 510},
                                    {445, 508, 511}, {446, 509, 511}, {447, 509, 510}, {448, 510, 510}};
    vga_set_color(5);
    for (auto& r : land) draw::line(r[1], r[0], r[2], r[0]);
    draw::line(514, 438, 515, 438);
    draw::line(513, 439, 516, 439);
    draw::line(512, 440, 516, 440);
    draw::line(512, 441, 515, 441);
    draw::line(513, 442, 514, 442);
    // The outline, the narrower ellipse and the middle line are drawn in 14 when active is
    // non-zero.
    vga_set_color(active ? 14 : 2);
    vga_ellipse(VGA_BORDER, 500, 434, 518, 452);
    vga_ellipse(VGA_BORDER, 505, 434, 513, 452);
    draw::line(500, 443, 518, 443);
    draw::fill(6, 529, 446, 530, 454);   // the milepost
}

void art_ruler(int colour) {
    vga_set_color(colour);
    draw::line(600, 154, 630, 154);
    for (int k = 0; k <= 6; k++) {
        int x = 600 + 5 * k;
        // Ticks stand every 5 pixels from 600 to 630. k 0, 3 and 6 (x 600, 615 and 630) start at
        // row 149 and the others at row 151.
        draw::line(x, k % 3 == 0 ? 149 : 151, x, 154);
    }
}

// The world at 1/16 scale: '#' land, '*' ice.
static const char small_world[21][34] = {
    "*********************************",
    "******####*****..........##******",
    ".#########.***....##.############",
    ".#######.##......################",
    ".....######.....##############...",
    ".....#####......#############....",
    ".....#####......##.#########.....",
    "......##.......#############.....",
    ".......##......#######.#.##......",
    ".........##....######............",
    ".........###.....####....###.....",
    ".........####.....##.........#...",
    "..........###....####.......##...",
    "..........##......##.......####..",
    "..........##......#........#.##..",
    "..........#......................",
    ".................................",
    ".................................",
    "..........*........************..",
    "*********************************",
    "*********************************",
};

void art_small_map() {
    vga_set_color(8);
    // Grid lines are drawn first in colour 8, then the centre cross in colour 9 over them, and the
    // map pixels go on top of both.
    for (int x : {604, 610, 615, 621, 626}) draw::line(x, 107, x, 127);
    draw::line(599, 112, 631, 112);
    draw::line(599, 122, 631, 122);
    vga_set_color(9);
    draw::line(599, 117, 631, 117);
    draw::line(615, 107, 615, 127);
    // Row j and column i of small_world go to pixel (599 + i, 107 + j), so the 33 by 21 characters
    // fill (599, 107)-(631, 127). '.' is skipped, '#' is colour 5 and any other character is
    // colour 6.
    for (int j = 0; j < 21; j++)
        for (int i = 0; i < 33; i++) {
            char c = small_world[j][i];
            if (c == '.') continue;
            vga_set_color(c == '#' ? 5 : 6);
            vga_set_pixel(599 + i, 107 + j);
        }
}
