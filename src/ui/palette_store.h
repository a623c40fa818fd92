// Palette save, restore and the standard VGA palette.
#pragma once
#include <cstdint>

void save_palette();
void restore_palette();
void set_standard_palette();
// Sets one entry from 6-bit components.
void set_palette_rgb(int entry, int r, int g, int b);
