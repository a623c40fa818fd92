// Tracing paths and circles on the map, pixel by pixel, remembering what
// each pixel covered.
#pragma once
#include <cstdint>

constexpr int MAX_PATH_PIXELS = 1089;

struct PathPixel {
    int16_t x, y;
    uint8_t under;   // the colour the path pixel covered
};

extern PathPixel path_pixels[MAX_PATH_PIXELS];
extern int path_pixel_count;
extern int path_drawn;   // a path has been drawn since start (DATA has data)

// index -1: the path from Home to End; 1 when something was drawn.
int trace_path(int index);
void reset_path_state();
