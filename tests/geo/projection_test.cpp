/*
 * Pins down the screen projection, in which a point moves 1.5 pixels per degree from the centre
 * pixel (320, 240), with east to the right and north upward. The whole map therefore spans columns
 * 50 to 590 and rows 105 to 375, and every table case below follows from that scale.
 */
#include <gtest/gtest.h>

#include "geo/projection.h"

TEST(Projection, DegreesToPixels) {
    // The cases show rounding to the nearest pixel with halves going away from zero. For example,
    // 1.0 gives 1.5 and so 2, -1.0 gives -2, 3.0 gives 4.5 and so 5, and 0.33 gives 0.495 and
    // stays 0.
    struct Case {
        float degrees;
        int pixels;
    } cases[] = {
        {0.0f, 0},    {0.33f, 0},     {-0.33f, 0},    {0.34f, 1},    {-0.34f, -1},  {0.4f, 1},
        {0.99f, 1},   {1.0f, 2},      {-1.0f, -2},    {1.33f, 2},    {1.34f, 2},    {1.66f, 2},
        {1.7f, 3},    {2.0f, 3},      {2.34f, 4},     {3.0f, 5},     {-45.0f, -68}, {45.0f, 68},
        {90.0f, 135}, {-90.0f, -135}, {180.0f, 270},  {-180.0f, -270}, {179.99f, 270}, {8.6668f, 13},
    };
    for (const Case& c : cases) EXPECT_EQ(degrees_to_pixels(c.degrees), c.pixels) << c.degrees;
    // Never more than one pixel from 1.5 x degrees, and odd in sign.
    for (int i = -18000; i <= 18000; i++) {
        float v = i / 100.0f;
        int p = degrees_to_pixels(v);
        EXPECT_NEAR(p, 1.5 * v, 1.0) << v;
        EXPECT_EQ(degrees_to_pixels(-v), -p) << v;
    }
}

TEST(Projection, MapEdges) {
    struct Case {
        float latitude, longitude;
        int x, y;
    } cases[] = {
        {0, 0, 320, 240}, {90, 180, 590, 105}, {-90, -180, 50, 375}, {-45, 10, 335, 308},
    };
    // Latitude -45 is 67.5 pixels below the centre and lands on row 308, rounded away from the
    // centre as in degrees_to_pixels; longitude 10 adds 15 columns to 320.
    for (const Case& c : cases) {
        MapPoint p = position_to_pixel(c.latitude, c.longitude);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
    }
}

TEST(Projection, PixelsToDegreesAndAngles) {
    struct Case {
        int x, y;
        double latitude, longitude;
    } cases[] = {
        {320, 240, 0, 0}, {50, 105, 90, -180}, {590, 375, -90, 180}, {321, 241, -2.0 / 3, 2.0 / 3}, {455, 172, 68 / 1.5, 90},
    };
    for (const Case& c : cases) {
        double lat, lon, colat, lon_rad;
        pixel_to_degrees(c.x, c.y, &lat, &lon);
        EXPECT_NEAR(lat, c.latitude, 1e-9);
        EXPECT_NEAR(lon, c.longitude, 1e-9);
        pixel_to_spherical(c.x, c.y, &colat, &lon_rad);
        EXPECT_NEAR(colat, (90 - c.latitude) / DEGREES_PER_RADIAN, 1e-12);
        EXPECT_NEAR(lon_rad, c.longitude / DEGREES_PER_RADIAN, 1e-12);
        EXPECT_EQ(on_map(c.x, c.y), true);
    }
    EXPECT_FALSE(on_map(49, 240));
    EXPECT_FALSE(on_map(591, 240));
    EXPECT_FALSE(on_map(320, 104));
    EXPECT_FALSE(on_map(320, 376));
}

TEST(Projection, PathRowAndColumnWrap) {
    struct Row {
        double latitude;
        int row;
    } rows[] = {{0, 240}, {0.1, 240}, {-0.1, 240}, {0.5, 239}, {-0.4, 241}, {45, 173}, {-45, 307}, {90, 105}, {-90, 375}};
    // path_row rounds half-pixel offsets toward the centre row instead. Latitude 45 is 67.5 pixels
    // up and gives row 173, where degrees_to_pixels(45) is 68.
    for (const Row& r : rows) EXPECT_EQ(path_row(r.latitude), r.row) << r.latitude;
    struct Column {
        int in, out;
    } columns[] = {{50, 50}, {590, 590}, {591, 51}, {49, 589}, {320, 320}, {600, 60}, {40, 580}};
    // Columns wrap with a period of 540 pixels, that is 360 degrees, so 591 becomes 51 and 40
    // becomes 580. Columns 50 and 590 are both kept as they are.
    for (const Column& c : columns) EXPECT_EQ(wrap_column(c.in), c.out) << c.in;
}
