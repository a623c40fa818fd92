/*
 * Converts between degrees and map pixels at 1.5 pixels per degree, with fixed rounding thresholds
 * instead of plain rounding. It also keeps traced rows and columns on the map.
 */
#include "geo/projection.h"

int16_t degrees_to_pixels(float v) {
    // Comparisons stay in single precision so that 0.33 itself gives 0.
    if (v > -1.0f && v < 1.0f) {
        if (v < -0.33f) return -1;
        if (v > 0.33f) return 1;
        return 0;
    }
    float a = v < 0 ? -v : v;
    int n = (int)a;
    float f = a - (float)n;
    int extra;
    // For 3.5: n = 3 is odd, so f becomes 1.5 and n becomes 2. Two thresholds pass, giving 3 + 2 =
    // 5 pixels, where exact scaling gives 5.25.
    if (n % 2 == 1) {
        f += 1.0f;
        n -= 1;
        extra = (f > 0.33f) + (f > 0.99f) + (f > 1.66f);
    } else {
        extra = (f > 0.33f);
    }
    int result = 3 * n / 2 + extra;
    return (int16_t)(v < 0 ? -result : result);
}

MapPoint position_to_pixel(float latitude, float longitude) {
    MapPoint p;
    p.x = (int16_t)(MAP_CENTRE_X + degrees_to_pixels(longitude));
    p.y = (int16_t)(MAP_CENTRE_Y - degrees_to_pixels(latitude));
    return p;
}

void pixel_to_degrees(int x, int y, double* latitude, double* longitude) {
    *latitude = (MAP_CENTRE_Y - y) / PIXELS_PER_DEGREE;
    *longitude = (x - MAP_CENTRE_X) / PIXELS_PER_DEGREE;
}

void pixel_to_spherical(int x, int y, double* colatitude, double* longitude) {
    *colatitude = (90.0 - (MAP_CENTRE_Y - y) / PIXELS_PER_DEGREE) / DEGREES_PER_RADIAN;
    *longitude = ((x - MAP_CENTRE_X) / PIXELS_PER_DEGREE) / DEGREES_PER_RADIAN;
}

int path_row(double latitude) {
    // Shifting 0.33 away from zero before truncating toward zero means 10 degrees gives
    // int(15.495) = 15, which is row 225.
    double shifted = latitude > 0 ? latitude + 0.33 : latitude - 0.33;
    return MAP_CENTRE_Y - (int)(PIXELS_PER_DEGREE * shifted);
}

int wrap_column(int x) {
    // Only one width is added or subtracted; for example, column 595 becomes 55.
    if (x > MAP_RIGHT) return x - MAP_WIDTH;
    if (x < MAP_LEFT) return x + MAP_WIDTH;
    return x;
}

bool on_map(int x, int y) {
    return x >= MAP_LEFT && x <= MAP_RIGHT && y >= MAP_TOP && y <= MAP_BOTTOM;
}
