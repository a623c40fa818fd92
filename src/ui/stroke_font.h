// The program's vector font: 15 sizes of straight-stroke glyphs.
#pragma once
#include <cstdint>

struct FontSize {
    int16_t w, h, s, lf, bold;
    int16_t W, W2, W4, W34, H, H2, H4, H34, M, M2;
};

const FontSize& font_size(int index);

void define_font_size(int index, int w, int h, int s, int lf);
void define_all_font_sizes();   // the 15 sizes of start-up
void select_font_size(int index);
int current_font_size();
void set_text_origin(int x, int y);   // y is the baseline
void text_newline();
void draw_text(const char* s);
void draw_glyph(int code);
void text_pen(int* x, int* y);
