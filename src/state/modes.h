// Mode flags set by the toggle boxes and the mode panel.
#pragma once

extern int cities_only;
extern int heading_mode;
extern int equidist_mode;
extern int great_circle_mode;
extern int drum_scroll;
extern int city_dots_shown;
extern int grid_on;
extern int shortway_preferred;
extern int heading_before_equidist;
extern int zones_24h;
extern int distance_unit;   // 1 miles, 2 kilometres
