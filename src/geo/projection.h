// Plate carree map: degrees to pixels and back, 1.5 pixels per degree,
// (320, 240) at 0N 0E, map rectangle x 50..590, y 105..375.
#pragma once
#include <cstdint>

#include "geo/earth.h"

struct MapPoint {
    int16_t x, y;      // screen pixel
};

constexpr double PIXELS_PER_DEGREE = 1.5;
constexpr int MAP_CENTRE_X = 320, MAP_CENTRE_Y = 240;
constexpr int MAP_LEFT = 50, MAP_RIGHT = 590, MAP_TOP = 105, MAP_BOTTOM = 375;
constexpr int MAP_WIDTH = 540;   // 360 degrees

// 1.5 x degrees brought to a whole pixel with the fixed thresholds.
int16_t degrees_to_pixels(float degrees);
// Pixel of a position: x = 320 + offset(lon), y = 240 - offset(lat).
MapPoint position_to_pixel(float latitude, float longitude);
// Picked pixel to degrees, unquantised (on the 2/3 degree lattice).
void pixel_to_degrees(int x, int y, double* latitude, double* longitude);
// Pixel to colatitude and longitude in radians.
void pixel_to_spherical(int x, int y, double* colatitude, double* longitude);
// Row of a path at a latitude while tracing.
int path_row(double latitude);
// A column run off one side of the map comes back on the other.
int wrap_column(int x);
// True when the pixel lies inside the map rectangle (edges included).
bool on_map(int x, int y);
