// SeaLanes: irregular paths plotted by hand with a running distance.
#pragma once
#include "paths/path_tracer.h"

// The route: its points live in path_pixels (column, row, covered colour);
// route_miles holds the running distance up to and including each point.
constexpr int SEA_LANE_LIMIT = TRACER_PIXEL_LIMIT;   // points recorded at most
constexpr int SEA_LANE_WARNING = 1050;               // cursor turns red above this
extern float route_miles[MAX_PATH_PIXELS];
extern int sea_lane_points;        // points recorded, the start included
extern double sea_lane_miles;      // running distance of the route
extern int sea_lane_limit_passed;  // set once a point could not be recorded
extern int sea_lane_active;        // set while a route is being plotted

// Miles added by a one-pixel step of (dx, dy) arriving at row y.
double sea_lane_step_miles(int y, int dx, int dy);

// F4 and the ship icon: runs the whole interaction and returns when it ends.
void plot_sea_lane();
