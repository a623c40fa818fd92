#include "state/modes.h"

int cities_only = 1;
int heading_mode = 0;
int equidist_mode = 0;
int great_circle_mode = 0;
int drum_scroll = 0;
int city_dots_shown = 1;
int grid_on = 1;
int shortway_preferred = 1;
int heading_before_equidist = 0;
int zones_24h = 0;
int distance_unit = 1;
