// The built-in world outline table and the reader that draws it.
//
// After one unused word the table holds records of two 16-bit words, a code
// c and a column offset x (screen column 320 + x):
//   -135 <= c <= 135    draw to (320 + x, 240 - c)
//   c > 135             move to (320 + x, 240 - (c - 1500))
//   -2850 <= c < -135   fill seed at (320 + x, 240 - (c + 1500)), nothing drawn
//   c < -2850           move to (320 + x, 240 - (c + 3000)); later lines in ice colour
// Reading stops after the record whose successor's code is above 9000
// (the table ends with 9999 twice).
#pragma once
#include <cstdint>

enum { MAX_OUTLINE_SEEDS = 80 };

extern const int16_t world_outline[];
extern const int world_outline_words;
// Land-coloured pixels of the map rectangle once the map is drawn, as the
// generator counted them.
extern const int world_outline_land_pixels;

struct OutlineSeeds {
    int count;
    int16_t x[MAX_OUTLINE_SEEDS];   // screen column
    int16_t y[MAX_OUTLINE_SEEDS];   // screen row
};

// Draws the table's lines in colour 5 (colour 6 after the switch record) and
// collects its fill seeds in table order; seeds past the 80th are ignored.
// `words` bounds the reading for a table that lacks its end marker.
// Returns the number of records read.
int trace_outline(const int16_t* table, int words, OutlineSeeds* seeds);
