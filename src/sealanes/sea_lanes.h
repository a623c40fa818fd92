// SeaLanes: irregular paths plotted by hand with a running distance.
#pragma once
#include "paths/path_tracer.h"

// The route: its points live in path_pixels (column, row, covered colour);
// route_miles holds the running distance up to and including each point.
constexpr int SEA_LANE_LIMIT = TRACER_PIXEL_LIMIT;   // points recorded at most
constexpr int SEA_LANE_WARNING = 1050;               // cursor turns red above this

// The route being plotted.
struct SeaLane {
    float route_miles[MAX_PATH_PIXELS] = {}; // running distance at each recorded point
    int points = 0;                      // points recorded, the start included
    double miles = 0;                    // running distance of the route
    int limit_passed = 0;                // set once a point could not be recorded
    int active = 0;                      // set while a route is being plotted
};
const SeaLane& sea_lane();
// Back to the state at start.
void reset_sea_lane();

// Miles added by a one-pixel step of (dx, dy) arriving at row y.
double sea_lane_step_miles(int y, int dx, int dy);

// F4 and the ship icon: runs the whole interaction and returns when it ends.
void plot_sea_lane();
