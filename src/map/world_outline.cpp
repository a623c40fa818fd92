/*
 * Reads the table as code and column-offset pairs from word 1, either drawing a line, moving the
 * pen, recording a fill seed, or moving and switching to the ice colour. It stops when the next
 * code is above END_MARK or the words run out.
 */
#include "map/world_outline.h"

#include "frame/platform/vga.h"
#include "ui/colours.h"

enum { END_MARK = 9000 };

int trace_outline(const int16_t* table, int words, OutlineSeeds* seeds) {
    seeds->count = 0;
    vga_set_color(colours::LAND);
    int records = 0;
    // For example, code 1540 with offset -10 moves to (310, 200), and code -1600 records a seed at
    // row 240 + 100 = 340.
    for (int i = 1; i + 1 < words && table[i] <= END_MARK; i += 2) {
        int c = table[i], x = 320 + table[i + 1];
        if (c >= -135 && c <= 135) {
            vga_line_to(x, 240 - c);
        } else if (c > 135) {
            vga_move_to(x, 240 - (c - 1500));
        } else if (c >= -2850) {
            if (seeds->count < MAX_OUTLINE_SEEDS) {
                seeds->x[seeds->count] = (int16_t)x;
                seeds->y[seeds->count] = (int16_t)(240 - (c + 1500));
                seeds->count++;
            }
        } else {
            // The colour switch lasts for every later line drawn from the table.
            vga_move_to(x, 240 - (c + 3000));
            vga_set_color(colours::ICE);
        }
        records++;
    }
    return records;
}
