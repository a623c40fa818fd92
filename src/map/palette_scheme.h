// The program's palette values: the held colour of every index, the grey
// start values, the opening fade-in and the COLORS alternative scheme.
#pragma once
#include <cstdint>

enum { PALETTE_TABLE_SIZE = 20 };

// Held values 0x00BBGGRR (6-bit components). Entries 0..15 are what the
// hardware palette shows once the screen has faded in; 16 is the COLORS land
// colour, 17 the grid colour beside the latitude/longitude lines, 18 the
// COLORS colour of entry 9, 19 spare.
extern int32_t palette_table[PALETTE_TABLE_SIZE];
// The grey values the working screen is drawn under, before the fade-in.
extern const int32_t palette_start[16];

// Changes an entry in the table and, for 0..15, in the hardware palette.
void set_palette_entry(int index, int32_t value);
// Changes only the hardware palette (entries borrowed for a while).
void show_palette_entry(int index, int32_t value);
// The value an entry should show now: entry 5 and 9 follow COLORS, entries
// 8 and 9 take the ocean colour while the grid is off.
int32_t held_colour(int entry);

void load_start_palette();
// Entries 0..15 from their held colours, with entry 15 set to yellow first.
void load_palette_table();
void fade_in_screen();
void toggle_colors();
