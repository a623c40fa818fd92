#include "map/readout_labels.h"

#include <cstdio>

#include "frame/platform/vga.h"
#include "state/interaction.h"
#include "ui/input_waits.h"
#include "ui/stroke_font.h"

int distance_caption_colour = 14;

static void text_at(int row, int col, int colour, const char* s) {
    vga_set_text_position(row, col);
    vga_set_text_color(colour);
    vga_out_text(s);
}

static void caption(int x, int y, const char* s) {
    set_text_origin(x, y);
    draw_text(s);
}

void draw_readout_labels() {
    mouse_cursor(0);
    char buf[8];
    text_at(2, 44, 14, "GMTime:");
    std::snprintf(buf, sizeof buf, "%04d", gmt_time);
    text_at(2, 52, 6, buf);

    vga_set_color(14);
    select_font_size(3);
    caption(56, 26, "Termini");
    vga_move_to(0, 27);
    vga_line_to(0, 23);
    vga_line_to(53, 23);
    vga_move_to(105, 23);
    vga_line_to(158, 23);
    vga_line_to(158, 27);
    caption(206, 26, "Coordinates");

    text_at(2, 63, distance_caption_colour, "Distance:");
    vga_set_text_color(6);
    vga_out_text("       Mi");
    text_at(3, 79, 6, "NM");
    text_at(4, 79, 6, "Km");
    mouse_cursor(1);
}
