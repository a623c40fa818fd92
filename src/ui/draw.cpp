/*
 * Thin wrappers over the VGA pen. Each one sets the colour and then issues one rectangle, line,
 * ellipse or text call, leaving that colour current so that the colourless overloads of line and
 * label can go on drawing with it.
 */
#include "ui/draw.h"

#include "frame/platform/vga.h"
#include "ui/input_waits.h"
#include "ui/stroke_font.h"

namespace draw {

void fill(int colour, int x1, int y1, int x2, int y2) {
    vga_set_color(colour);
    vga_rectangle(VGA_FILL, x1, y1, x2, y2);
}

void frame(int colour, int x1, int y1, int x2, int y2) {
    vga_set_color(colour);
    vga_rectangle(VGA_BORDER, x1, y1, x2, y2);
}

void panel(int frame_colour, int fill_colour, int x1, int y1, int x2, int y2) {
    // The inner outline is one pixel in and the fill two, so panel(13, 2, 0, 0, 80, 28) outlines
    // (0, 0)-(80, 28) and (1, 1)-(79, 27) and fills (2, 2)-(78, 26).
    frame(frame_colour, x1, y1, x2, y2);
    frame(frame_colour, x1 + 1, y1 + 1, x2 - 1, y2 - 1);
    fill(fill_colour, x1 + 2, y1 + 2, x2 - 2, y2 - 2);
}

void line(int colour, int x1, int y1, int x2, int y2) {
    vga_set_color(colour);
    line(x1, y1, x2, y2);
}

void ellipse(int colour, bool filled, int x1, int y1, int x2, int y2) {
    vga_set_color(colour);
    vga_ellipse(filled ? VGA_FILL : VGA_BORDER, x1, y1, x2, y2);
}

void polyline(const int* p, int n, int dx, int dy) {
    // p holds n x, y pairs, that is 2n ints. n must be at least 1 because the first pair is always
    // read; with n of 1 the pen only moves.
    vga_move_to(dx + p[0], dy + p[1]);
    for (int i = 1; i < n; i++) vga_line_to(dx + p[2 * i], dy + p[2 * i + 1]);
}

void line(int x1, int y1, int x2, int y2) {
    vga_move_to(x1, y1);
    vga_line_to(x2, y2);
}

void label(int size, int colour, int x, int y, const char* s) {
    // Leaves the font size and colour selected, which the short label overload relies on.
    select_font_size(size);
    vga_set_color(colour);
    set_text_origin(x, y);
    draw_text(s);
}

void label(int x, int y, const char* s) {
    set_text_origin(x, y);
    draw_text(s);
}

void labels(std::initializer_list<Label> list) {
    for (const Label& l : list) label(l.size, l.colour, l.x, l.y, l.text);
}

void text(int row, int col, int colour, const char* s) {
    vga_set_text_position(row, col);
    vga_set_text_color(colour);
    vga_out_text(s);
}

void text(int row, int col, int colour, int background, const char* s) {
    vga_set_text_position(row, col);
    vga_set_text_color(colour);
    vga_set_background(background);
    vga_out_text(s);
}

// was_shown records the state from before the pointer is hidden, so a guard made while the pointer
// was already hidden leaves it hidden at the end.
HiddenCursor::HiddenCursor() : was_shown(mouse_cursor_shown()) { mouse_cursor(0); }

HiddenCursor::~HiddenCursor() {
    if (was_shown) mouse_cursor(1);
}

}  // namespace draw
