// Where the stroke font puts the pixels of a text, found by drawing it on a
// scratch screen, which is cleared afterwards.
#pragma once
#include <utility>
#include <vector>

#include "frame/platform/vga.h"
#include "ui/stroke_font.h"

using Pixels = std::vector<std::pair<int, int>>;

inline Pixels glyph_pixels(int size, int x, int y, const char* text) {
    vga_set_color(0);
    vga_rectangle(VGA_FILL, 0, 0, 639, 479);
    select_font_size(size);
    vga_set_color(15);
    set_text_origin(x, y);
    draw_text(text);
    Pixels p;
    for (int yy = 0; yy < VGA_HEIGHT; yy++)
        for (int xx = 0; xx < VGA_WIDTH; xx++)
            if (vga_get_pixel(xx, yy) == 15) p.push_back({xx, yy});
    vga_set_color(0);
    vga_rectangle(VGA_FILL, 0, 0, 639, 479);
    return p;
}
