// The path on the map: the pixels it covers and what lay under them, how it
// was solved, and the MultiPath journey it belongs to. The path tracer
// (paths/path_tracer.cpp) writes it; DATA, the reports and the sea lanes
// read it.
#pragma once

#include <cstdint>

#include "geo/great_circle.h"

// Room for every pixel of any path or circle (a wide circle near a pole
// runs along the edge rows), so that Erase puts back all it drew.
constexpr int MAX_PATH_PIXELS = 8192;

// The last path as the data panel and the journey log read it.
struct LastPath {
    float pole_lat;         // northern pole of the path, degrees, >= 0
    float pole_lon;         // degrees, -180..180
    float crossing_angle;   // angle with the equator, 0..90
    float distance;         // miles; 0 = no path shown (a measuring call or a circle since)
};

struct PathPixel {
    int16_t x, y;
    uint8_t under;   // the colour the path pixel covered
};

struct PathData {
    LastPath last_path = {0, 0, 0, 0};
    PathSolution path_solution = {};     // the last path solved between two table entries
    PathPixel path_pixels[MAX_PATH_PIXELS] = {};
    int path_pixel_count = 0;
    // Set when a heading circle starts on a map edge (a pole), and after the
    // first step of every traced path; cleared when the path is done with.
    int pole_start = 0;
    // MultiPath: legs drawn and their total in miles since the journey opened.
    int journey_legs = 0;
    double journey_miles = 0;
};
extern PathData path_data;

// Back to the state at start.
void reset_path_data();
