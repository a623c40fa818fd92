/*
 * Holds the shared path-pixel state. trace_path returns 0 and the drawing calls do nothing, while
 * reset_path_state only empties the pixel list.
 */
#include "geo/path_tracer.h"

PathPixel path_pixels[MAX_PATH_PIXELS];
int path_pixel_count = 0;
int path_drawn = 0;
int pole_start = 0;

int trace_path(int) { return 0; }

void reset_path_state() { path_pixel_count = 0; }
void show_distance(double) {}
void show_arrival_heading() {}
void draw_equidistant_circle(int, int) {}
