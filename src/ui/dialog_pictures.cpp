/*
 * Draws the five dialog pictures out of sight and keeps each one in its own save buffer, so that a
 * dialog can later put it up with a single restore. draw_dialog_pictures first saves the pen
 * colour, line style, font size and palette, and sets all 16 palette entries to 0. It then runs
 * take_picture once per picture. Each drawing routine works near the top-left corner, and its
 * rectangle is saved and wiped before the next routine starts. The routines leave the colour and
 * font size changed, so those are put back only at the very end.
 */
#include "ui/dialog_pictures.h"

#include "frame/platform/vga.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"

// Outlined triangle flood-filled in one colour from an inside point.
static void solid_triangle(int colour, int ax, int ay, int bx, int by, int cx, int cy, int sx, int sy) {
    // The seed (sx, sy) has to lie inside the three edges: in the first arrow of the GMT picture
    // the apex is (14, 5) and the base is row 13, and the seed (14, 10) sits between them.
    vga_set_color(colour);
    vga_move_to(ax, ay);
    vga_line_to(bx, by);
    vga_line_to(cx, cy);
    vga_line_to(ax, ay);
    vga_flood_fill(sx, sy, colour);
}

static void draw_gmt_setter() {
    // Everything drawn here stays within (0, 0)-(80, 28), the 81 by 29 rectangle that take_picture
    // saves for this picture.
    draw::fill(0, 0, 0, 80, 28);
    draw::frame(13, 0, 0, 80, 28);
    // up arrow with a plus
    draw::fill(1, 10, 13, 18, 23);
    solid_triangle(1, 6, 13, 22, 13, 14, 5, 14, 10);
    draw::line(14, 12, 11, 16, 11);
    draw::line(14, 14, 9, 14, 13);
    // down arrow with a minus
    draw::fill(1, 62, 5, 70, 15);
    solid_triangle(1, 58, 15, 74, 15, 66, 23, 66, 18);
    draw::line(14, 64, 17, 68, 17);
    // pointing hand
    draw::fill(2, 32, 14, 47, 24);
    draw::fill(2, 32, 6, 34, 13);
    draw::fill(2, 36, 5, 38, 13);
    draw::fill(2, 40, 4, 42, 13);
    draw::fill(2, 33, 25, 44, 27);
    draw::fill(0, 42, 16, 44, 21);
    draw::line(0, 44, 18, 48, 18);
}

// A minus or plus button of the radius panel, its left edge at x.
static void sign_button(int x, bool plus) {
    // The button spans x to x + 20 and rows 4 to 24. The bar across covers x + 4 to x + 16 over
    // rows 12 to 16, and plus adds an upright bar from x + 8 to x + 12 over rows 8 to 20, so the
    // two bars cross at the centre.
    draw::frame(6, x, 4, x + 20, 24);
    draw::fill(4, x + 1, 5, x + 19, 23);
    draw::fill(6, x + 4, 12, x + 16, 16);
    if (plus) draw::fill(6, x + 8, 8, x + 12, 20);
}

static void draw_radius_panel() {
    draw::panel(13, 2, 0, 0, 80, 28);
    // The buttons at x 4 and 56 end at 24 and 76, which leaves x 27 to 53 for the value box above
    // the CANCEL strip.
    sign_button(4, false);
    sign_button(56, true);
    draw::fill(0, 27, 4, 53, 15);
    draw::label(2, 14, 33, 12, "800");
    draw::fill(11, 27, 16, 53, 24);
    draw::label(5, 0, 29, 23, "CANCEL");
}

// Arrow pointing left (dir -1) or right (dir +1); the right one mirrors the
// left one about x 44.
static void dial_arrow(int dir) {
    // mx maps an x of the left arrow to its mirror image. For dir +1 the stem runs from mx(22) =
    // 66 to mx(20) = 68, with its two ends swapped so the first corner stays on the left. The tip
    // goes to mx(8) = 80, and the seed mx(15) = 73 stays inside the triangle.
    auto mx = [dir](int x) { return dir < 0 ? x : 88 - x; };
    draw::fill(6, mx(dir < 0 ? 20 : 22), 24, mx(dir < 0 ? 22 : 20), 36);
    solid_triangle(6, mx(8), 30, mx(20), 18, mx(20), 42, mx(15), 30);
}

static void draw_heading_dial() {
    draw::frame(13, 0, 11, 88, 49);
    draw::fill(2, 1, 12, 87, 48);
    draw::fill(12, 5, 16, 25, 44);
    draw::frame(14, 4, 15, 26, 45);
    draw::fill(12, 63, 16, 83, 44);
    draw::frame(14, 62, 15, 84, 45);
    dial_arrow(-1);
    dial_arrow(1);
    draw::fill(0, 30, 15, 57, 32);
    draw::fill(11, 30, 33, 57, 45);
    // EXIT
    draw::line(0, 32, 35, 32, 43);
    draw::line(0, 32, 35, 36, 35);
    draw::line(0, 32, 39, 35, 39);
    draw::line(0, 32, 43, 36, 43);
    draw::line(0, 39, 35, 43, 43);
    draw::line(0, 43, 35, 39, 43);
    draw::line(0, 45, 35, 49, 35);
    draw::line(0, 47, 35, 47, 43);
    draw::line(0, 45, 43, 49, 43);
    draw::line(0, 51, 35, 55, 35);
    draw::line(0, 53, 35, 53, 43);
}

static void heavy_label(int colour, int x, int y, const char* s) {
    // Draws the text four times, shifted by one pixel right, down and both, so every stroke comes
    // out two pixels thick; font size 3 is left selected.
    draw::label(3, colour, x, y, s);
    draw::label(3, colour, x, y + 1, s);
    draw::label(3, colour, x + 1, y, s);
    draw::label(3, colour, x + 1, y + 1, s);
}

static void draw_home_end_chooser() {
    draw::frame(14, 3, 9, 80, 67);
    draw::frame(6, 4, 10, 79, 66);
    draw::frame(2, 5, 11, 78, 65);
    draw::frame(2, 6, 12, 77, 64);
    heavy_label(colours::HOME, 28, 25, "HOME");
    heavy_label(colours::END, 32, 58, "END");
    draw::frame(2, 7, 31, 76, 45);
    draw::fill(1, 6, 32, 77, 44);
    draw::label(0, 6, 21, 41, "Neither");
}

static void draw_erase_save_base() {
    draw::fill(2, 0, 0, 94, 16);
    draw::fill(1, 2, 2, 92, 14);
    draw::fill(0, 6, 4, 42, 12);
}

// Draws one picture, saves its rectangle and clears the screen.
static int take_picture(SaveBuffer* picture, int w, int h, void (*draw)(), int x1, int y1, int x2, int y2) {
    // When the buffer cannot be allocated nothing is drawn, so the screen stays clear for the next
    // picture. w and h are the inclusive size of the rectangle: for (0, 0)-(80, 28) they are 81
    // and 29.
    if (allocate_save_buffer(picture, w, h) != 0) return -1;
    draw();
    int rc = save_area(picture, x1, y1, x2, y2);
    // Clearing after each save keeps one picture from turning up inside the next one's rectangle.
    vga_clear_screen();
    return rc;
}

int draw_dialog_pictures() {
    // The pointer is hidden first so that save_area never copies it into a picture.
    mouse_cursor(0);
    int32_t kept[16];
    // Each entry's old value is kept while the entry is set to 0, and the loop at the end puts the
    // values back.
    for (int i = 0; i < 16; i++) kept[i] = vga_remap_palette(i, 0);
    uint16_t style = vga_get_line_style();
    // A solid style makes every line of the pictures unbroken, whatever style was in use before.
    vga_set_line_style(0xFFFF);
    int colour = vga_get_color();
    int size = current_font_size();
    vga_clear_screen();

    // rc collects the results with OR: it is 0 only when every call returned 0, and any -1 makes
    // the total -1.
    int rc = 0;
    rc |= take_picture(&save_unders.dialog_pictures.gmt_setter, 81, 29, draw_gmt_setter, 0, 0, 80, 28);
    rc |= take_picture(&save_unders.dialog_pictures.radius_panel, 81, 29, draw_radius_panel, 0, 0, 80, 28);
    // The heading dial starts at row 11, so its saved rectangle covers rows 11 to 49, which is 39
    // rows high.
    rc |= take_picture(&save_unders.dialog_pictures.heading_dial, 89, 39, draw_heading_dial, 0, 11, 88, 49);
    rc |= take_picture(&save_unders.dialog_pictures.home_end, 78, 61, draw_home_end_chooser, 3, 7, 80, 67);
    rc |= take_picture(&save_unders.dialog_pictures.erase_save, 95, 17, draw_erase_save_base, 0, 0, 94, 16);

    select_font_size(size);
    vga_set_color(colour);
    vga_set_line_style(style);
    for (int i = 0; i < 16; i++) vga_remap_palette(i, kept[i]);
    mouse_cursor(1);
    return rc;
}
