/*
 * Keeps a copy of the 16 palette entries. save_palette reads each entry by passing -1 to
 * vga_remap_palette, and restore_palette writes those copies back, so it must run after
 * save_palette.
 */
#include "ui/palette_store.h"

#include "frame/platform/vga.h"

namespace {
int32_t saved_palette[16];
}

void save_palette() {
    for (int i = 0; i < 16; i++) saved_palette[i] = vga_remap_palette(i, -1);
}

void restore_palette() {
    for (int i = 0; i < 16; i++) vga_remap_palette(i, saved_palette[i]);
}

void set_standard_palette() {
    const int32_t* standard = vga_standard_palette();
    for (int i = 0; i < 16; i++) vga_remap_palette(i, standard[i]);
}

void set_palette_rgb(int entry, int r, int g, int b) { vga_remap_palette(entry, vga_rgb(r, g, b)); }
