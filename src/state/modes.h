// The modes the toggle boxes, the mode panel and the keys set.
#pragma once

struct Modes {
    int cities_only = 1;                 // CitiesOnly (1) or AllSurface (0)
    int heading_mode = 0;                // Pt/Heading
    int equidist_mode = 0;               // EquiDist
    int great_circle_mode = 0;           // whole great circles instead of the short way
    int multipath_mode = 0;              // MultiPath: paths add up to a journey
    int drum_scroll = 0;                 // the city window scrolls like a drum (keys swapped)
    int shortway_preferred = 1;
    int heading_before_equidist = 0;     // Pt/Heading was on when EquiDist was chosen
    int distance_unit = 1;               // 1 miles, 2 kilometres
    int zones_24h = 0;                   // time zones in 24-hour form
    int gmt_time = 0;                    // GMT, hours x 100, 0..2300
    int unit_chosen = 0;                 // a unit has been chosen
    int colors_alt = 0;                  // the COLORS alternative scheme is on
};
extern Modes modes;

// Back to the state at start.
void reset_modes();
