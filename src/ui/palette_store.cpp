#include "ui/palette_store.h"

#include "frame/platform/vga.h"

int32_t saved_palette[16];

void save_palette() {
    for (int i = 0; i < 16; i++) saved_palette[i] = vga_remap_palette(i, -1);
}

void restore_palette() {
    for (int i = 0; i < 16; i++) vga_remap_palette(i, saved_palette[i]);
}

void set_standard_palette() {
    static const int rgb[16][3] = {
        {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},   {42, 0, 0},   {42, 0, 42},
        {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63},  {21, 63, 21}, {21, 63, 63},
        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},
    };
    for (int i = 0; i < 16; i++) vga_remap_palette(i, vga_rgb(rgb[i][0], rgb[i][1], rgb[i][2]));
}

void set_palette_rgb(int entry, int r, int g, int b) { vga_remap_palette(entry, vga_rgb(r, g, b)); }
