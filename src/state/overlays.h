// What is drawn over the map besides the map itself.
#pragma once

struct Overlays {
    int city_dots_shown = 1;
    int grid_on = 1;
    int names_shown = 1;                 // names are written beside picked cities
    int antipode_shown = 0;              // the antipode cross follows the mouse
    int clock_shown = 1;
    int map_debris = 0;                  // something is on the map that Clear map would remove
    int path_drawn = 0;                  // a path is on the map
    int zones_shown = 0;                 // the time-zone strip
    int latlong_shown = 0;               // the Lat/Long lines
};
extern Overlays overlays;

// Back to the state at start.
void reset_overlays();
